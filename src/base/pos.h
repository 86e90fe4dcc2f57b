#pragma once

#include <QString>

// Process-wide state shared by every screen: the login state and the
// permission flags of the logged-in user, and the decimal places of money.
// Everything lives on the UI thread.
namespace pos {

// Login state.
inline qint64 iduser = 0;      // 0: nobody is logged in
inline QString nameuser;       // deciphered display name
inline int typeuser = 0;       // 1 administrator, 0 user
inline int islogin = 0;        // 1 after a login through the login dialog
inline bool isnavigated = false; // the start page was handled in this run

// Permission flags, one per column of `salhyat` that has a meaning
// (`ison` -> salison, `ison2` -> salison2, ...).
inline bool salison = false;
inline bool salison2 = false;
inline bool salison3 = false;
inline bool salison4 = false;
inline bool salison5 = false;
inline bool salison6 = false;
inline bool salison7 = false;
inline bool salison8 = false;
inline bool salison9 = false;
inline bool salison11 = false;
inline bool salison12 = false;
inline bool salison13 = false;
inline bool salison14 = false;
inline bool salison15 = false;
inline bool salison16 = false;
inline bool salison17 = false;
inline bool salison18 = false;
inline bool salison19 = false;
inline bool salison20 = false;
inline bool salison21 = false;
inline bool salison22 = false;
inline bool salison23 = false;
inline bool salison24 = false;
inline bool salison25 = false;
inline bool salison26 = false;
inline bool salison27 = false;
inline bool salison28 = false;
inline bool salison29 = false;
inline bool salison30 = false;
inline bool salison31 = false;
inline bool salison32 = false;
inline bool salison33 = false;
inline bool salison34 = false;
inline bool salison35 = false;
inline bool salison37 = false;
inline bool salison38 = false;
inline bool salison39 = false;
inline bool salison40 = false;
inline bool salison41 = false;
inline bool salison44 = false;
inline bool salison45 = false;

// Decimal places of money amounts (`iadadat.numpart`), 2 until loaded.
inline int decimalplaces = 2;

} // namespace pos
