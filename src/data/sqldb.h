#pragma once

#include "base/result.h"
#include "data/row.h"
#include "data/sqliteraw.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>

class SqlDb;

// A list of statements collected first and then applied in one step, in
// order, without results. The first failing statement fails the apply.
class Batch {
public:
    explicit Batch(SqlDb& db) : m_db(db) {}

    void insert(const QString& sql, const QVariantList& args = {}) { add(sql, args); }
    void update(const QString& sql, const QVariantList& args = {}) { add(sql, args); }
    void remove(const QString& sql, const QVariantList& args = {}) { add(sql, args); }
    void execute(const QString& sql, const QVariantList& args = {}) { add(sql, args); }
    int size() const { return int(m_ops.size()); }

    Status apply();

private:
    void add(const QString& sql, const QVariantList& args) { m_ops.append({sql, args}); }

    SqlDb& m_db;
    QList<QPair<QString, QVariantList>> m_ops;
};

// The handle a transaction's action receives.
class Tx {
public:
    explicit Tx(SqlDb& db) : m_db(db) {}
    Batch batch() { return Batch(m_db); }
    SqlDb& db() { return m_db; }

private:
    SqlDb& m_db;
};

namespace sqldb_detail {
template <typename T>
struct IsResult : std::false_type {};
template <typename T>
struct IsResult<Result<T>> : std::true_type {};

template <typename R>
struct TxOut {
    using type = Result<R>;
};
template <>
struct TxOut<void> {
    using type = Status;
};
template <typename T>
struct TxOut<Result<T>> {
    using type = Result<T>;
};
} // namespace sqldb_detail

// The only road to the data file. Every instance shares one process-wide
// connection per file path; the path is bound at the first open (from the
// preference `datapath` unless a path was bound before) and stays for the
// run. Each statement takes its values as bound arguments, never in its text.
//
// Failures come back as Result values. Inside a transaction's action,
// `.value()` on a failed result throws; the transaction catches it, rolls
// back and returns the failure, so an action can be written straight through.
class SqlDb {
public:
    SqlDb() = default;

    // --- the file --------------------------------------------------------
    // Binds the data file for the following opens. A path already open keeps
    // its connection.
    static void bindPath(const QString& path);
    static QString boundPath();
    // Creates a new data file with the whole schema at `path` (and any
    // missing folder) and binds it. Fails when a file already exists there.
    static Status createDataFile(const QString& path);
    // The user agreed that the SQLite file at `path`, which holds another
    // program's tables and no layout of this one, becomes a data file (its
    // tables stay): the next open of it in this run adds the layout.
    static void allowOtherProgramFile(const QString& path);
    // An existing file of 0 bytes or without a table (what a failed repair
    // or copy of a damaged file leaves) is refused at open with
    // `dataFileHoldsNoShop`: it becomes a new empty shop only once the user
    // agreed, which this records for the next open of it in this run.
    static void allowEmptyFile(const QString& path);
    // Closes every connection of the process (tests, end of run).
    static void closeAll();
    // Closes the connection to `path` alone, if one is open (a file about
    // to be removed); the bound path stays bound.
    static void closePath(const QString& path);

    // Opens the bound file now, or gives the connection already open.
    // A missing file is an error: only createDataFile makes a file.
    Status intialDb();

    // --- statements ------------------------------------------------------
    Result<Rows> readData(const QString& sql, const QVariantList& args = {});
    Result<qint64> insertData(const QString& sql, const QVariantList& args = {});
    Result<int> updateData(const QString& sql, const QVariantList& args = {});
    Result<int> deleteData(const QString& sql, const QVariantList& args = {});
    Status execute(const QString& sql, const QVariantList& args = {});
    Result<qint64> arginsertData(const QString& sql, const QVariantList& args);
    Result<int> rowupdateData(const QString& sql, const QVariantList& args);
    // Reads row by row, by column index, with no Row built: `each` gets the
    // current row and returns false to stop early. For long lists and
    // reports; `Cells` is valid only inside the call.
    Status streamData(const QString& sql, const QVariantList& args,
                      const std::function<bool(const sqliteraw::Cells&)>& each);
    // Reads every row into a caller's value: `make` turns the current row
    // into a T.
    template <typename T, typename Make>
    Result<QList<T>> readInto(const QString& sql, const QVariantList& args, Make&& make);
    // Several statements without arguments, run in order (creation scripts).
    Status executeScript(const QString& sql);

    // The column names of a table, in declared order (table-information pragma).
    Result<QStringList> columnsOf(const QString& table);
    bool hasColumn(const QString& table, const QString& column);
    // Whether the file holds the table, from the schema the connection
    // holds, without a statement: inside a unit of work, where the schema
    // is the file's own of that moment.
    bool hasTable(const QString& table);

    // --- damage ------------------------------------------------------------
    // A read that meets a damaged page does not always fail: SQLite may
    // take a cell it cannot make sense of for no row at all. Before the
    // program writes or refuses on the strength of a row it did not find,
    // it asks whether the tables it read are whole.
    //
    // Whether every page of the named tables and of their indexes is whole
    // (SQLite's quick check of each table): `dataFileDamaged` when one is
    // not. Inside a unit of work it sees what the unit sees. The names are
    // the program's own tables, never a user's text.
    Status checkTables(const QStringList& tables);
    // A refusal that rests on a row not found in `tables`: `refusal` when
    // they are whole, `dataFileDamaged` when they are not.
    Failure notFoundIn(const QStringList& tables, const Failure& refusal);
    // True once a statement or a check of this run met damage in the data
    // file bound now: every report and the home screen say so until another
    // file is bound.
    static bool damageSeen();
    // A check off the program's connection (the whole-file check, the
    // closing copy's) found the file at `path` damaged.
    static void noteDamage(const QString& path);

    // --- units of work ---------------------------------------------------
    // Runs `action(Tx&)` inside one immediate transaction: it commits when the
    // action completes and rolls back when it throws FailureError or returns
    // a failed Result. A transaction started inside another joins it: only
    // the outermost commits, and a failure inside rolls back the whole unit.
    // The action must not wait: should the event loop run before it ends (a
    // dialog, a wait, processEvents), every statement from then on, those of
    // the timers and screens the loop runs included, fails with a technical
    // failure, and the transaction rolls back. Nothing from outside the
    // action ever joins it.
    template <typename Fn>
    auto transaction(Fn&& action) -> typename sqldb_detail::TxOut<std::invoke_result_t<Fn, Tx&>>::type;

    bool inTransaction() const;

    // As transaction(), for a unit of work that writes many products (an
    // import): every statement in it runs with the file's schema trusted,
    // so that the program's own triggers on products2, which write the
    // search index, run without each statement being prepared again. Only
    // on a file whose triggers and views were all found to be the
    // program's own; on any other as transaction(). Every statement in it
    // is the action's own (nothing from outside joins a unit of work), and
    // none of them is stepped with the schema untrusted afterwards.
    template <typename Fn>
    auto transactionOnOwnSchema(Fn&& action) -> typename sqldb_detail::TxOut<std::invoke_result_t<Fn, Tx&>>::type;

    // Runs `action()` with every read in it under one shared lock of the
    // file: the reads see one state of the file, and the connection is
    // proved and the lock taken once for all of them instead of once a read
    // (a report of several reads). While it is held, other workstations
    // read on but wait to commit (each within its lock-wait bound), so the
    // action only reads and ends soon: a write inside it, or a transaction
    // begun inside it, is refused with a technical failure (upgrading a
    // shared lock can fail at once when another workstation is writing).
    // It ends when the action completes, returns a failed Result or throws
    // FailureError (that failure comes back); another exception ends it and
    // goes on. Inside a transaction, or inside another snapshot, it joins
    // that one. As with a transaction, the action must not wait in the
    // event loop.
    template <typename Fn>
    auto readSnapshot(Fn&& action) -> typename sqldb_detail::TxOut<std::invoke_result_t<Fn>>::type;

    // True while a read snapshot is open (not inside a transaction).
    bool inReadSnapshot() const;

    // A statement that finds the file locked by another workstation waits
    // for the lock, and all the statements of one action (the work of one
    // turn of the event loop: a press of Save, a report) share one bound:
    // once they have waited it in all, the rest fail at once. A read given
    // up so fails with `dataBusyReading`, a write or a unit of work with
    // `dataFileBusy`.
    //
    // While one lives, a statement of this thread that finds the file
    // locked by another workstation fails at once ("data file busy")
    // instead of waiting for the lock: for work that may be given up and
    // done another time, never for a posting.
    class NoLockWait {
    public:
        NoLockWait();
        ~NoLockWait();
        NoLockWait(const NoLockWait&) = delete;
        NoLockWait& operator=(const NoLockWait&) = delete;

    private:
        bool m_before;
    };

private:
    // The schema trusted, or no longer, for the own work in hand (see
    // transactionOnOwnSchema); gives whether it was.
    bool trustOwnSchema(bool trust);
    class OwnSchemaTrust {
    public:
        explicit OwnSchemaTrust(SqlDb& db) : m_db(db), m_on(db.trustOwnSchema(true)) {}
        ~OwnSchemaTrust()
        {
            if (m_on)
                m_db.trustOwnSchema(false);
        }
        OwnSchemaTrust(const OwnSchemaTrust&) = delete;
        OwnSchemaTrust& operator=(const OwnSchemaTrust&) = delete;

    private:
        SqlDb& m_db;
        bool m_on;
    };

    Status beginTransaction(bool& outermost);
    Status endTransaction(bool outermost, const Failure* failure);
    Status beginSnapshot(bool& outermost);
    void endSnapshot(bool outermost);
};

namespace pos {
// The process-wide data-access object of the screens that hold none of their own.
SqlDb& sqldb();
} // namespace pos

template <typename T, typename Make>
Result<QList<T>> SqlDb::readInto(const QString& sql, const QVariantList& args, Make&& make)
{
    QList<T> out;
    Status s = streamData(sql, args, [&](const sqliteraw::Cells& c) {
        out.append(make(c));
        return true;
    });
    if (!s)
        return s.failure();
    return out;
}

template <typename Fn>
auto SqlDb::transaction(Fn&& action) -> typename sqldb_detail::TxOut<std::invoke_result_t<Fn, Tx&>>::type
{
    using R = std::invoke_result_t<Fn, Tx&>;
    using Out = typename sqldb_detail::TxOut<R>::type;

    bool outermost = false;
    if (Status begun = beginTransaction(outermost); !begun.ok())
        return Out(begun.failure());

    Tx tx(*this);
    try {
        if constexpr (std::is_void_v<R>) {
            action(tx);
            if (Status done = endTransaction(outermost, nullptr); !done.ok())
                return Out(done.failure());
            return Out();
        } else if constexpr (sqldb_detail::IsResult<R>::value) {
            R r = action(tx);
            if (!r.ok()) {
                (void)endTransaction(outermost, &r.failure());
                return r;
            }
            if (Status done = endTransaction(outermost, nullptr); !done.ok())
                return Out(done.failure());
            return r;
        } else {
            R r = action(tx);
            if (Status done = endTransaction(outermost, nullptr); !done.ok())
                return Out(done.failure());
            return Out(std::move(r));
        }
    } catch (const FailureError& e) {
        (void)endTransaction(outermost, &e.failure());
        if (!outermost)
            throw;
        return Out(e.failure());
    } catch (...) {
        const Failure f = Failure::technical(QStringLiteral("exception inside a transaction"));
        (void)endTransaction(outermost, &f);
        throw;
    }
}

template <typename Fn>
auto SqlDb::transactionOnOwnSchema(Fn&& action)
    -> typename sqldb_detail::TxOut<std::invoke_result_t<Fn, Tx&>>::type
{
    return transaction([&](Tx& tx) {
        OwnSchemaTrust trusted(*this);
        return action(tx);
    });
}

template <typename Fn>
auto SqlDb::readSnapshot(Fn&& action) -> typename sqldb_detail::TxOut<std::invoke_result_t<Fn>>::type
{
    using R = std::invoke_result_t<Fn>;
    using Out = typename sqldb_detail::TxOut<R>::type;

    bool outermost = false;
    if (Status begun = beginSnapshot(outermost); !begun.ok())
        return Out(begun.failure());
    try {
        if constexpr (std::is_void_v<R>) {
            action();
            endSnapshot(outermost);
            return Out();
        } else {
            R r = action();
            endSnapshot(outermost);
            if constexpr (sqldb_detail::IsResult<R>::value)
                return r;
            else
                return Out(std::move(r));
        }
    } catch (const FailureError& e) {
        endSnapshot(outermost);
        if (!outermost)
            throw;
        return Out(e.failure());
    } catch (...) {
        endSnapshot(outermost);
        throw;
    }
}
