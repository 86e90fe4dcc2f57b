#pragma once

#include <QString>

class ModernHomeScreen;

// The documents of the home screen's alert bell: a chosen alert writes the
// A4 list of its products (near running out, or expired) or of the clients
// late in paying, as of now, with
// the shop's logo and name, and opens it. A document that cannot be made
// shows why in the red bar.
namespace belldocuments {

void open(ModernHomeScreen& home, const QString& alert);

} // namespace belldocuments
