#pragma once

#include "base/result.h"
#include "ui/reports/reportcontext.h"
#include "ui/shell/screens.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The report registry: what each entry key of the report centre runs.
//
// An entry is one of three kinds:
// - a document: a function from the run to the path of the written file.
//   It fetches its rows (a function of src/domain/reports), hands them to
//   its layout (src/documents/reports) and gives the layout's path; the
//   runner opens that file, or says why there is none. Its rows and totals
//   live in the function: each run has its own.
// - a dialog: a function that shows a dialog over the report centre and
//   returns without waiting for it. Documents the dialog starts (a pick, a
//   button) go through `run.runner`, as the tiles' do.
// - a screen: a screen pushed with the report period in its ScreenArgs.
//
// How a family of reports adds its entries: it keeps them in its own file
// src/ui/reports/entries/<family>.cpp with one function
// `void add<Family>Entries(ReportRegistry&)`, declared in entries/entries.h
// and called once from entries/all.cpp. A key may be registered once; a
// key of the catalogue that no family registers says that it is not
// available yet, and a key outside the catalogue does nothing.
class ReportRegistry {
public:
    using Document = std::function<Result<QString>(const ReportRun&)>;
    using Dialog = std::function<void(const ReportRun&)>;

    enum class Kind { Document, Dialog, Screen };

    struct Entry {
        Kind kind = Kind::Document;
        Document document;
        Dialog dialog;
        ScreenId screen = ScreenId::NewRapportScreen;
    };

    void addDocument(const QString& key, Document document);
    void addDialog(const QString& key, Dialog dialog);
    void addScreen(const QString& key, ScreenId screen);

    // Takes a key's entry out, so that a test can put its own in its place.
    void remove(const QString& key) { m_entries.remove(key); }

    const Entry* find(const QString& key) const;
    bool contains(const QString& key) const { return m_entries.contains(key); }
    QStringList keys() const { return m_entries.keys(); }

private:
    void add(const QString& key, Entry entry);

    QHash<QString, Entry> m_entries;
};

// Runs report documents one at a time. A run builds the document and opens
// the written file; a run that fails writes and opens nothing and says so
// in the red bar. A run asked for while another is under way (a tap that
// reaches the screen while the first one waits) is refused.
class ReportRunner {
public:
    using Make = std::function<Result<QString>()>;

    // False when refused because a run is under way. `context` is where the
    // failure shows.
    bool run(QWidget* context, const Make& make);
    bool busy() const { return m_busy; }

    // A note the red bar gives once, after the next run that writes its
    // document (a logo the documents leave out, for instance).
    void noteOnce(const QString& text) { m_note = text; }

private:
    bool m_busy = false;
    QString m_note;
};

// The registry with every family's entries (entries/all.cpp).
ReportRegistry standardRegistry();
