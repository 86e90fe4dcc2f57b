#pragma once

// Texts of the data file and of imported files (names of clients, suppliers,
// products, users, categories, notes, the shop's name...) are shown as they
// are typed, never read as markup: a name such as `<img src=...>` shows as
// those characters, and no picture is fetched for it.
//
// QLabel reads its text as markup whenever the text looks like markup
// (Qt::AutoText), and so do the labels inside message boxes and tooltips.
// Rather than finding each label that may show a stored text, the program
// makes every label plain: once installed, every QLabel that has not asked
// for rich text (setTextFormat(Qt::RichText)) is set to Qt::PlainText when
// it is first polished, before it is shown. A label that does ask for rich
// text builds its markup itself and escapes each stored text it puts in it
// (QString::toHtmlEscaped).
namespace plaintext {

// Installs the rule on the running application; once is enough, later
// calls do nothing. Call it right after the QApplication is made.
void install();

} // namespace plaintext
