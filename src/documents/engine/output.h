#pragma once

#include "base/result.h"
#include "documents/engine/document.h"

#include <QString>

#include <functional>

class QPrinter;

// Where documents go: a file in the user's documents folder, or straight
// to a printer without any dialog.
namespace doc::output {

// The documents folder of the system followed by "/" and `fileName`.
QString documentsPath(const QString& fileName);

// Writes the document to `path`, replacing an earlier file; gives the path.
// A failure (folder missing, file held by another program, a document that
// cannot be built) leaves any earlier file as it was.
Result<QString> writeFile(const Document& document, const QString& path);
// The same under a fixed name ("1.pdf", "tsst.pdf" ...) in the documents folder.
Result<QString> writeToDocuments(const Document& document, const QString& fileName);

// The name of a print job of the document in the printer's queue: its own
// name without control characters, cut after the last whole character
// within the 255 bytes a print service keeps; the program's name when
// nothing of it is left.
QString jobName(const Document& document);

// One print job of one copy on the printer named `printerName` (the "url"
// of the stored printer record). No printer chosen (an empty name) or a
// printer the system does not know fails before anything is printed.
Status printDirect(const Document& document, const QString& printerName);
// One print job of one copy on a printer already set up.
Status printDirect(const Document& document, QPrinter& printer);

// Prints `copies` copies, one job each: every copy builds its document
// anew with `build` and hands it to `send`. A copy that fails is written to
// the console as "خطأ في الطباعة: " and the error, and the next copy goes
// on. Gives the number of copies sent.
using Builder = std::function<Result<Document>()>;
using Sender = std::function<Status(const Document&)>;
int printCopies(int copies, const Builder& build, const Sender& send);

} // namespace doc::output
