/*
 * Registers the customer and supplier reports and turns what their reads give into documents. Some
 * entries write their document at once; the others first open a party picker or a payment-method
 * dialog and read only after the choice. Behind each the path is the same: read for the run's
 * context, hand back the failure if there is one, otherwise pass rows, totals, dates and logo to a
 * layout of amilpdfs or mordpdfs. The callbacks of the dialog entries keep pointers to the run's
 * database and context, so both have to stay alive until the chosen report has been made.
 */
#include "documents/parties/amilpdfs.h"
#include "documents/parties/mordpdfs.h"
#include "domain/reports/partydebts.h"
#include "domain/reports/paymentmovement.h"
#include "domain/reports/perparty.h"
#include "domain/reports/statements.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/paymentmethoddialog.h"
#include "ui/reports/reportpickers.h"
#include "ui/reports/reportregistry.h"

#include "base/pos.h"
#include "base/texts/s.h"

namespace reportentries {
namespace {

using reportdata::PartyPick;

// Serves both the registry keys and the column names of the rows. They are all plain ASCII here,
// so the Latin-1 conversion leaves them unchanged.
inline QString k(const char* key)
{
    return QString::fromLatin1(key);
}

// The payment rows as the movement layouts read them.
Rows paymentRows(const QList<reportdata::PaymentRow>& rows)
{
    Rows out;
    out.reserve(rows.size());
    for (const reportdata::PaymentRow& r : rows) {
        // The column names are strings the compiler cannot check against the layouts, so renaming
        // one here needs the same change wherever the layout looks it up.
        out.append(Row::of({{k("date"), r.date},
                            {k("time"), r.time},
                            {k("mord"), r.mord},
                            {k("sand"), r.sand},
                            {k("byn"), r.byn},
                            {k("total"), r.total}}));
    }
    return out;
}

using Fetch = Result<reportdata::PaymentMovement> (*)(SqlDb&, const reportdata::Period&);
using Layout = Result<QString> (*)(const Rows&, const QString&, const QString&, const QString&, const QString&,
                                   const QString&, double);

// The shared last step of both payment routes: paymentMovement gives it the whole period, byMethod
// the payments of one method. A failed read passes through unchanged and no layout runs. An empty
// movement is not a failure and still reaches the layout.
Result<QString> movementDocument(const Result<reportdata::PaymentMovement>& movement, const ReportContext& c,
                                 Layout layout)
{
    if (!movement)
        return movement.failure();
    // Five strings stand side by side and would compile in any order: print date, print time,
    // start of the period, its end, logo. The total is the one the read gave; it is not summed
    // again from the rows.
    return layout(paymentRows(movement.value().rows), c.printDate, c.printTime, c.period.from, c.period.to, c.logo(),
                  movement.value().total);
}

// The payment movement of the period (the fetch gives it in date and time
// order) on its layout.
ReportRegistry::Document paymentMovement(Fetch fetch, Layout layout)
{
    // Only two function pointers are captured, so the entry holds no data of its own. The read
    // happens at each run and follows the period of that run's context.
    return [fetch, layout](const ReportRun& run) -> Result<QString> {
        return movementDocument(fetch(run.db, run.context.period), run.context, layout);
    };
}

// The payment-method dialog of one side: each method's payments of the
// period on the side's movement layout.
template <typename ByMethod>
ReportRegistry::Dialog byMethod(QString (*title)(), ByMethod fetch, Layout layout)
{
    // The title is passed as a function and called here, so its text is looked up when the dialog
    // opens and not when the registry is built.
    return [title, fetch, layout](const ReportRun& run) {
        // open() below returns without waiting, so the callback runs after this closure has ended.
        // What these two pointers lead to must therefore outlive the dialog.
        SqlDb* db = &run.db;
        const ReportContext* c = &run.context;
        auto* dialog = new PaymentMethodDialog(
            run.screen, title(),
            [db, c, fetch, layout](PaymentMethodDialog::Method method) {
                // The read waits until the dialog asks for a method, and its result goes through
                // the same step as the whole movement, so both entries of a side fill the same
                // columns.
                return movementDocument(fetch(*db, c->period, method), *c, layout);
            },
            run.screenSize.width());
        // Nothing here keeps the dialog's pointer, so it has to delete itself on closing. Without
        // this, each run would leave a closed dialog in memory.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    };
}

// --- the statements, debts and balances -----------------------------------

Rows clientStatementRows(const QList<reportdata::StatementRow>& rows)
{
    Rows out;
    out.reserve(rows.size());
    for (const reportdata::StatementRow& r : rows) {
        // Each field goes under the column of its own name, ten in all, as the read gave it. The
        // supplier's statement below fills only five of these columns.
        out.append(Row::of({{k("type"), r.type},
                            {k("b"), r.b},
                            {k("money"), r.money},
                            {k("id"), r.id},
                            {k("date"), r.date},
                            {k("time"), r.time},
                            {k("laho"), r.laho},
                            {k("alih"), r.alih},
                            {k("rasdid"), r.rasdid},
                            {k("byn"), r.byn}}));
    }
    return out;
}

// Has the signature of PartyReport, so picked takes it as it stands. The read gets only the
// party's number; the name is used for the document alone.
Result<QString> clientStatement(SqlDb& db, const ReportContext& c, const PartyPick& who)
{
    // The number of decimal places goes to the read and not to the layout, so a change of
    // precision has to be made through this argument.
    auto s = reportdata::clientStatement(db, who.number, c.period, pos::decimalplaces);
    if (!s)
        return s.failure();
    const reportdata::ClientStatement& st = s.value();
    // The period's ends are not neighbours here: its start comes before the balance, credit and
    // debit, in that order, and its end after them. The supplier's layout below keeps the two
    // dates together.
    return amilpdfs::Amiltafsilpdf(clientStatementRows(st.records), who.name, who.number, c.printDate, c.printTime,
                                   c.period.from, st.balance(), st.credit(), st.debit(), c.period.to, c.logo());
}

// Follows the same steps as clientStatement, but its layout takes no balance, credit or debit, so
// only the rows of the result are used.
Result<QString> supplierStatement(SqlDb& db, const ReportContext& c, const PartyPick& who)
{
    auto s = reportdata::supplierStatement(db, who.number, c.period, pos::decimalplaces);
    if (!s)
        return s.failure();
    Rows rows;
    rows.reserve(s.value().rows.size());
    for (const reportdata::SupplierStatementRow& r : s.value().rows) {
        rows.append(Row::of(
            {{k("date"), r.date}, {k("time"), r.time}, {k("laho"), r.laho}, {k("alih"), r.alih}, {k("byn"), r.byn}}));
    }
    return mordpdfs::mord2(rows, who.name, who.number, c.printDate, c.printTime, c.period.from, c.period.to, c.logo());
}

// Takes the whole run and no party, the shape of a document entry, so it is registered directly
// without a picker. The read gets no period either: the dates chosen for the run do not narrow the
// debts.
Result<QString> clientDebts(const ReportRun& run)
{
    auto debts = reportdata::clientDebts(run.db);
    if (!debts)
        return debts.failure();
    Rows rows;
    for (const reportdata::ClientDebt& d : debts.value().rows)
        rows.append(Row::of({{k("id"), d.id}, {k("name"), d.name}, {k("dmm"), d.dmm}, {k("rasid"), d.rasid}}));
    const ReportContext& c = run.context;
    // Three sums close the call: those of the dmm and rasid columns as the read gives them, then
    // total(), which the result works out itself.
    return amilpdfs::amilldmmpdf(rows, c.printDate, c.printTime, c.logo(), debts.value().dmm, debts.value().rasid,
                                 debts.value().total());
}

// The suppliers' counterpart of clientDebts, likewise without party or period. Its amount columns
// are tot and laho in place of dmm and rasid, so the two row builders cannot be exchanged.
Result<QString> supplierBalances(const ReportRun& run)
{
    auto balances = reportdata::supplierBalances(run.db);
    if (!balances)
        return balances.failure();
    Rows rows;
    for (const reportdata::SupplierBalance& b : balances.value().rows)
        rows.append(Row::of({{k("id"), b.id}, {k("name"), b.name}, {k("tot"), b.tot}, {k("laho"), b.laho}}));
    const ReportContext& c = run.context;
    // The sums keep the order of the columns, tot before laho, with the overall total last.
    return mordpdfs::mord1(rows, c.printDate, c.printTime, c.logo(), balances.value().tot, balances.value().laho,
                           balances.value().total());
}

// --- the per-party reports ---------------------------------------------------

// A report of one party: what a pick runs.
using PartyReport = std::function<Result<QString>(SqlDb&, const ReportContext&, const PartyPick&)>;

// Decides only which picker opens. Nothing ties it to the report passed with it: a client report
// registered with Supplier would compile and then look up a supplier's number among the clients.
enum class Side { Client, Supplier };

// The entry: the party picker, whose pick runs the report through the
// report centre's runner once the picker has closed.
ReportRegistry::Dialog picked(Side side, PartyReport report)
{
    // The report is captured by value, so the entry keeps its own copy for as long as the registry
    // holds it and can run it again for another party.
    return [side, report](const ReportRun& run) {
        // Takes out of the run just what the callback needs later. The database, context and
        // runner are held by pointer, not copied, so they must still exist when a party is picked.
        SqlDb* db = &run.db;
        const ReportContext* c = &run.context;
        ReportRunner* runner = &run.runner;
        QWidget* screen = run.screen;
        auto chosen = [db, c, runner, screen, report](qint64 number, const QString& name) {
            // Binds the pick and the report into a job without arguments, which is what the runner
            // is given. The number and the name travel together as one PartyPick, because some
            // reads want the number alone and others the whole pick.
            runner->run(screen, [db, c, report, who = PartyPick{number, name}] { return report(*db, *c, who); });
        };
        if (side == Side::Client)
            reportpickers::pickClient(run, chosen);
        else
            reportpickers::pickSupplier(run, chosen);
    };
}

// Joins a read and a drawing step into one PartyReport. Being a template, it lets each pair use
// its own result type, such as OpeningMovement or InvoiceTotals, while picked sees the same
// signature for all of them.
template <typename Fetch, typename Make>
PartyReport partyReport(Fetch fetch, Make make)
{
    return [fetch, make](SqlDb& db, const ReportContext& c, const PartyPick& who) -> Result<QString> {
        // The two steps take their arguments in different orders: the read gets the party before
        // the context, the drawing step the context before the party. A new pair has to keep to
        // this.
        auto rows = fetch(db, who, c);
        // On failure the drawing step is not called, so it can rely on having a result, though
        // that result may hold no rows.
        if (!rows)
            return rows.failure();
        return make(rows.value(), c, who);
    };
}

// Each entry is picked around partyReport: choosing a client starts the runner, which calls the
// first lambda to read and the second to draw. The lambdas capture nothing but the voucher kind,
// so all else they use arrives as arguments.
void addClientReports(ReportRegistry& registry)
{
    registry.addDialog(k("custopenblnc"),
                       picked(Side::Client, partyReport(
                                                [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                    // This read takes the print time besides the period
                                                    // and the decimal places; the invoice and product
                                                    // reads further down do without both.
                                                    return reportdata::clientOpeningMovement(
                                                        db, who.number, c.period, c.printTime, pos::decimalplaces);
                                                },
                                                [](const reportdata::OpeningMovement& m, const ReportContext& c,
                                                   const PartyPick& who) {
                                                    // Between the two dates of the period stand the
                                                    // balance, laho and alih. The balance is a call on
                                                    // the result, while the other two are stored in it.
                                                    return amilpdfs::amilraspdf(m.rows, who.name, who.number,
                                                                                c.printDate, c.printTime, c.period.from,
                                                                                m.balance(), m.laho, m.alih,
                                                                                c.period.to, c.logo());
                                                })));
    registry.addDialog(k("custopenblnc2"),
                       picked(Side::Client, partyReport(
                                                [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                    return reportdata::clientInvoicePages(db, who.number, c.period);
                                                },
                                                [](const reportdata::InvoicePages& p, const ReportContext& c,
                                                   const PartyPick& who) {
                                                    // The context is const here, so the layout is given
                                                    // local copies of the currency units and not the
                                                    // context's own.
                                                    arabicwords::Unit unit = c.currencyUnit;
                                                    arabicwords::Unit subunit = c.currencySubunit;
                                                    // The invoices come in two parts, the lists of their
                                                    // lines and their headers, and the lines go first.
                                                    // Both parts are taken from the same result, so they
                                                    // belong to the same read.
                                                    return amilpdfs::amilallfactpdf(
                                                        unit, subunit, p.lineLists, p.headers, who.name, who.number,
                                                        c.printDate, c.printTime, c.period.from, c.period.to, c.logo());
                                                })));
    registry.addDialog(k("custopenblnc3"),
                       picked(Side::Client, partyReport(
                                                [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                    return reportdata::clientInvoiceTotals(db, who.number, c.period);
                                                },
                                                [](const reportdata::InvoiceTotals& t, const ReportContext& c,
                                                   const PartyPick& who) {
                                                    // The order is total, rest, paye, with the rest
                                                    // before what stands in paye. Swapping the last two
                                                    // would compile and misstate the invoices.
                                                    return amilpdfs::amilfactpdf(t.rows, who.name, who.number,
                                                                                 c.printDate, c.printTime,
                                                                                 c.period.from, t.total, t.rest,
                                                                                 t.paye, c.period.to, c.logo());
                                                })));
    registry.addDialog(k("custopenblnc4"),
                       picked(Side::Client, partyReport(
                                                [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                    // Gives the same InvoicePages as custopenblnc2, so
                                                    // only the layout tells returns from invoices.
                                                    // Passing this result to the other layout would not
                                                    // be caught by the compiler.
                                                    return reportdata::clientReturns(db, who.number, c.period);
                                                },
                                                [](const reportdata::InvoicePages& p, const ReportContext& c,
                                                   const PartyPick&) {
                                                    // The party is left unnamed above because this
                                                    // layout takes neither name nor number; the pick has
                                                    // already done its work in the read.
                                                    arabicwords::Unit unit = c.currencyUnit;
                                                    arabicwords::Unit subunit = c.currencySubunit;
                                                    return amilpdfs::amilallreturnfactpdf(
                                                        unit, subunit, p.lineLists, p.headers, c.printDate,
                                                        c.printTime, c.period.from, c.period.to, c.logo());
                                                })));
    // One body serves two keys that differ only in the voucher kind: custopenblnc5 reads kind 1
    // and custopenblnc6 reads kind 2.
    for (const auto& [key, voucherKind] : {std::pair{"custopenblnc5", 1}, std::pair{"custopenblnc6", 2}}) {
        // Lambdas could not portably capture a structured binding before C++20, hence the plain
        // copy. It is captured by value because the lambdas run long after the loop has ended.
        const int kind = voucherKind;
        registry.addDialog(k(key), picked(Side::Client,
                                          partyReport(
                                              [kind](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                  // Passes the whole pick, not just its number as the
                                                  // invoice reads do, so the read has the name as
                                                  // well.
                                                  return reportdata::clientVouchers(db, who, c.period, kind);
                                              },
                                              [kind](const Rows& rows, const ReportContext& c, const PartyPick&) {
                                                  arabicwords::Unit unit = c.currencyUnit;
                                                  arabicwords::Unit subunit = c.currencySubunit;
                                                  // The layout gets a yes or no in place of the kind:
                                                  // 1 gives true and 2 gives false. Any further kind
                                                  // added to the loop would be drawn like 2. The
                                                  // period is not passed on, only the print date and
                                                  // time.
                                                  return amilpdfs::amilsnadatpdf(unit, subunit, rows, c.printDate,
                                                                                 c.printTime, c.logo(), kind == 1);
                                              })));
    }
    registry.addDialog(k("custopenblnc7"),
                       picked(Side::Client, partyReport(
                                                [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                    return reportdata::clientPaymentsOf(db, who, c.period);
                                                },
                                                [](const reportdata::PartyPayments& p, const ReportContext& c,
                                                   const PartyPick& who) {
                                                    // A single total stands between the period's two
                                                    // dates, where the opening movement has three
                                                    // amounts.
                                                    return amilpdfs::tracktasdidamilpdf(
                                                        p.rows, who.name, who.number, c.printDate, c.printTime,
                                                        c.period.from, p.total, c.period.to, c.logo());
                                                })));
    registry.addDialog(k("custopenblnc8"),
                       picked(Side::Client, partyReport(
                                                [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                    return reportdata::clientProductTotals(db, who.number, c.period);
                                                },
                                                [](const reportdata::ProductTotals& t, const ReportContext& c,
                                                   const PartyPick& who) {
                                                    // The amount goes before the quantity. Keep this
                                                    // order, since the two are easily confused at the
                                                    // call.
                                                    return amilpdfs::allsaledamilpdf(
                                                        t.rows, who.name, who.number, c.printDate, c.printTime,
                                                        c.period.from, t.amount, t.quantity, c.period.to, c.logo());
                                                })));
}

// Mirrors the client entries with the supplier picker, reads and layouts, but the numbers do not
// run in step. Suppliers have no entry for returns, so the vouchers are custsmo04 and custsmo05
// against custopenblnc5 and custopenblnc6, and the product totals custsmo07 against custopenblnc8.
void addSupplierReports(ReportRegistry& registry)
{
    registry.addDialog(k("custsmo01"),
                       picked(Side::Supplier, partyReport(
                                                  [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                      // Takes the same arguments as the client's read, the
                                                      // print time included, and gives the same
                                                      // OpeningMovement. Only the function's name says
                                                      // whose movement it is.
                                                      return reportdata::supplierOpeningMovement(
                                                          db, who.number, c.period, c.printTime, pos::decimalplaces);
                                                  },
                                                  [](const reportdata::OpeningMovement& m, const ReportContext& c,
                                                     const PartyPick& who) {
                                                      // The amounts sit between the period's dates in the
                                                      // same order as for a client: balance, laho, alih.
                                                      return mordpdfs::mord3(m.rows, who.name, who.number, c.printDate,
                                                                             c.printTime, c.period.from, m.balance(),
                                                                             m.laho, m.alih, c.period.to, c.logo());
                                                  })));
    registry.addDialog(k("custsmo02"),
                       picked(Side::Supplier, partyReport(
                                                  [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                      return reportdata::supplierInvoicePages(db, who.number, c.period);
                                                  },
                                                  [](const reportdata::InvoicePages& p, const ReportContext& c,
                                                     const PartyPick& who) {
                                                      arabicwords::Unit unit = c.currencyUnit;
                                                      arabicwords::Unit subunit = c.currencySubunit;
                                                      // Unlike the voucher layout further down, this one
                                                      // takes the supplier's name and number and both ends
                                                      // of the period.
                                                      return mordpdfs::mord5(unit, subunit, p.lineLists, p.headers,
                                                                             who.name, who.number, c.printDate,
                                                                             c.printTime, c.period.from, c.period.to,
                                                                             c.logo());
                                                  })));
    registry.addDialog(k("custsmo03"),
                       picked(Side::Supplier, partyReport(
                                                  [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                      return reportdata::supplierInvoiceTotals(db, who.number, c.period);
                                                  },
                                                  [](const reportdata::InvoiceTotals& t, const ReportContext& c,
                                                     const PartyPick& who) {
                                                      // Total, rest and paye keep the order of the
                                                      // client's layout, so a change to one call is a
                                                      // reminder to look at the other.
                                                      return mordpdfs::mord4(t.rows, who.name, who.number, c.printDate,
                                                                             c.printTime, c.period.from, t.total,
                                                                             t.rest, t.paye, c.period.to, c.logo());
                                                  })));
    // The pairing is as for the clients: custsmo04 reads kind 1 and custsmo05 kind 2, and each
    // entry keeps its own copy of the kind.
    for (const auto& [key, voucherKind] : {std::pair{"custsmo04", 1}, std::pair{"custsmo05", 2}}) {
        const int kind = voucherKind;
        registry.addDialog(k(key), picked(Side::Supplier,
                                          partyReport(
                                              [kind](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                  return reportdata::supplierVouchers(db, who, c.period, kind);
                                              },
                                              [kind](const Rows& rows, const ReportContext& c, const PartyPick&) {
                                                  arabicwords::Unit unit = c.currencyUnit;
                                                  arabicwords::Unit subunit = c.currencySubunit;
                                                  // For custsmo04 the last argument is true, for
                                                  // custsmo05 false. The same kind drives the read and
                                                  // this flag, so the rows and the way they are drawn
                                                  // cannot drift apart.
                                                  return mordpdfs::mord6(unit, subunit, rows, c.printDate, c.printTime,
                                                                         c.logo(), kind == 1);
                                              })));
    }
    registry.addDialog(k("custsmo06"),
                       picked(Side::Supplier, partyReport(
                                                  [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                      return reportdata::supplierPaymentsOf(db, who, c.period);
                                                  },
                                                  [](const reportdata::PartyPayments& p, const ReportContext& c,
                                                     const PartyPick& who) {
                                                      // The rows are already in the form the layout takes,
                                                      // so they are passed on without the conversion
                                                      // paymentRows does for the movements of all parties.
                                                      return mordpdfs::mord7(p.rows, who.name, who.number, c.printDate,
                                                                             c.printTime, c.period.from, p.total,
                                                                             c.period.to, c.logo());
                                                  })));
    registry.addDialog(k("custsmo07"),
                       picked(Side::Supplier, partyReport(
                                                  [](SqlDb& db, const PartyPick& who, const ReportContext& c) {
                                                      return reportdata::supplierProductTotals(db, who.number, c.period);
                                                  },
                                                  [](const reportdata::ProductTotals& t, const ReportContext& c,
                                                     const PartyPick& who) {
                                                      // The amount comes before the quantity here too,
                                                      // between the start and the end of the period.
                                                      return mordpdfs::mord8(t.rows, who.name, who.number, c.printDate,
                                                                             c.printTime, c.period.from, t.amount,
                                                                             t.quantity, c.period.to, c.logo());
                                                  })));
}

} // namespace

// Keys: r01, custsmo, custsmo01 to custsmo09, t04, custstt, custopenblnc, custopenblnc2 to custopenblnc10.
void addPartyReportEntries(ReportRegistry& registry)
{
    // Both sides share the Fetch and Layout types, so a supplier read with a customer layout would
    // compile. Keep supplierPayments with mord9 and customerPayments with sdadamilpdf.
    registry.addDocument(k("custsmo08"), paymentMovement(&reportdata::supplierPayments, &mordpdfs::mord9));
    registry.addDocument(k("custopenblnc9"), paymentMovement(&reportdata::customerPayments, &amilpdfs::sdadamilpdf));
    // The dialog entries borrow the title of the whole-period entry: custopenblnc10 shows the text
    // custopenblnc9, and custsmo09 shows custsmo08. They use its layout too, so a change to either
    // layout affects two keys.
    registry.addDialog(k("custopenblnc10"), byMethod(&S::custopenblnc9, &reportdata::customerPaymentsBy, &amilpdfs::sdadamilpdf));
    registry.addDialog(k("custsmo09"), byMethod(&S::custsmo08, &reportdata::supplierPaymentsBy, &mordpdfs::mord9));

    // These two need no choice of party, so the functions themselves are the entries and run as
    // soon as the key is used.
    registry.addDocument(k("t04"), &clientDebts);
    registry.addDocument(k("r01"), &supplierBalances);
    // The statements go to picked without partyReport because each already does its own reading,
    // failure check and drawing in one function.
    registry.addDialog(k("custstt"), picked(Side::Client, &clientStatement));
    registry.addDialog(k("custsmo"), picked(Side::Supplier, &supplierStatement));
    // The remaining party entries, eight keys for clients and seven for suppliers. None of them
    // repeats a key registered above.
    addClientReports(registry);
    addSupplierReports(registry);
}

} // namespace reportentries
