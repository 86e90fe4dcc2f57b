// The message generator is run by the build; these cases check that it
// refuses faulty catalogues (so the build fails) and writes sound C++.
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <iterator>

namespace {

struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

class Generator : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& json)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }

    // Starts the generator on `inputs`, writing under `out`.
    static void start(QProcess& p, const QStringList& inputs, const QString& out)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        EXPECT_FALSE(python.isEmpty());
        p.start(python, QStringList{support::testSourceDir() + QStringLiteral("/../tools/gen_messages.py"),
                                    QStringLiteral("--out-dir"), out}
                            + inputs);
    }

    static GeneratorRun finish(QProcess& p)
    {
        EXPECT_TRUE(p.waitForFinished(60000));
        return GeneratorRun{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }

    GeneratorRun run(const QStringList& inputs)
    {
        QProcess p;
        start(p, inputs, outDir());
        return finish(p);
    }

    QString outDir() const { return m_dir.filePath(QStringLiteral("out")); }
    QString output(const char* name) const { return outDir() + QStringLiteral("/base/texts/") + QLatin1String(name); }
    QString read(const char* name) const
    {
        QFile f(output(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Generator, RefusesFaultyCatalogues)
{
    struct Case {
        const char* what;
        QByteArray first;
        QByteArray second; // empty: one input file only
        const char* message;
    };
    const Case cases[] = {
        {"duplicate key in one file", R"({"Save": {"en": "Save"}, "Save": {"en": "Keep"}})", {},
         "duplicate key 'Save'"},
        {"duplicate key across files", R"({"Save": {"en": "Save"}})", R"({"Save": {"en": "Save"}})",
         "already defined"},
        {"key starting with a digit", R"({"9lives": {"en": "x"}})", {}, "not a valid C++ identifier"},
        {"key with a dash", R"({"cash-box": {"en": "x"}})", {}, "not a valid C++ identifier"},
        {"key starting with '_'", R"({"_hidden": {"en": "x"}})", {}, "not a valid C++ identifier"},
        {"key holding '__'", R"({"a__b": {"en": "x"}})", {}, "reserves"},
        {"key with a non-ASCII letter", R"({"prix\u00e9": {"en": "x"}})", {}, "not a valid C++ identifier"},
        {"key named like the class", R"({"S": {"en": "x"}})", {}, "clash with the class name"},
        {"keyword key beside its spelling", R"({"delete": {"en": "x"}, "delete_": {"en": "y"}})", {},
         "clashes with key 'delete'"},
        {"entry without English", R"({"Save": {"ar": "حفظ", "fr": "Enregistrer"}})", {},
         "English text is missing"},
        {"empty text", R"({"Save": {"en": "Save", "fr": ""}})", {}, "fr text is empty"},
        {"unknown language", R"({"Save": {"en": "Save", "de": "Speichern"}})", {}, "unknown language 'de'"},
        {"text that is not a string", R"({"Save": {"en": 5}})", {}, "must be a string"},
        {"entry that is not an object", R"({"Save": "Save"})", {}, "must be an object"},
        {"file that is not an object", R"(["Save"])", {}, "one JSON object"},
        {"broken JSON", R"({"Save": {"en": "Save"})", {}, "not valid JSON"},
    };
    // The cases run side by side, each on files of its own, so that a loaded
    // machine waits for the slowest start of the interpreter, not their sum.
    constexpr int count = int(std::size(cases));
    std::array<QProcess, count> runs;
    for (int i = 0; i < count; ++i) {
        const Case& c = cases[i];
        QStringList inputs{write(QStringLiteral("a%1.json").arg(i), c.first)};
        if (!c.second.isEmpty())
            inputs << write(QStringLiteral("b%1.json").arg(i), c.second);
        start(runs[i], inputs, outDir());
    }
    for (int i = 0; i < count; ++i) {
        const Case& c = cases[i];
        const GeneratorRun r = finish(runs[i]);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_TRUE(r.errors.contains(QLatin1String(c.message))) << c.what << ": " << r.errors.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(output("s.h")));
}

TEST_F(Generator, WritesOneAccessorPerKeyAndEscapesTexts)
{
    const QString catalogue = write(QStringLiteral("catalogue.json"), QByteArray(R"({
        "Save": {"en": "Save", "ar": "حفظ"},
        "save": {"en": "save", "fr": "enregistrer"},
        "delete": {"en": "delete"},
        "tricky": {"en": "say \"hi\"\\now\nnext\ttab\u0001 \u202f\u200f \ud83d\ude00"}
    })"));
    const QString extra = write(QStringLiteral("area.json"), R"({"Added": {"en": "added"}})");
    const GeneratorRun r = run({catalogue, extra});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();

    const QString header = read("s.h");
    for (const char* decl : {"static QString Save();", "static QString save();", "static QString delete_();",
                             "static QString tricky();", "static QString Added();"})
        EXPECT_TRUE(header.contains(QLatin1String(decl))) << decl;

    const QString source = read("s.cpp");
    // Keys sorted by code unit for the lookup: upper case before lower case.
    EXPECT_LT(source.indexOf(QLatin1String("{u\"Added\", 5}")), source.indexOf(QLatin1String("{u\"Save\", 4}")));
    EXPECT_LT(source.indexOf(QLatin1String("{u\"Save\", 4}")), source.indexOf(QLatin1String("{u\"delete\", 6}")));
    // Quotes, backslashes and control characters escaped; format characters
    // and the narrow no-break space as universal names; the length counts
    // UTF-16 code units (the emoji is two).
    EXPECT_TRUE(source.contains(
        QString::fromUtf8(R"({u"say \"hi\"\\now\nnext\ttab\001 \u202F\u200F 😀", 28})")))
        << source.toStdString();
    // A table without its own text holds no entry for the key.
    EXPECT_TRUE(source.contains(QLatin1String("{nullptr, 0}, // delete")));
}

// Editing a text must not touch the header, or every file that reads `S`
// would compile again.
TEST_F(Generator, RewritesOnlyTheFilesWhoseContentChanged)
{
    const QString catalogue = write(QStringLiteral("catalogue.json"), R"({"Save": {"en": "Save"}})");
    ASSERT_EQ(run({catalogue}).exitCode, 0);
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    for (const char* name : {"s.h", "s.cpp"}) {
        QFile f(output(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    write(QStringLiteral("catalogue.json"), R"({"Save": {"en": "Keep"}})");
    ASSERT_EQ(run({catalogue}).exitCode, 0);
    EXPECT_EQ(QFileInfo(output("s.h")).lastModified(), old);
    EXPECT_GT(QFileInfo(output("s.cpp")).lastModified(), old);
    EXPECT_TRUE(read("s.cpp").contains(QLatin1String("u\"Keep\"")));
}
