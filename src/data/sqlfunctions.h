#pragma once

#include "base/result.h"

struct sqlite3;

// Functions of our own that every statement on the data file may call.
//
// cut3(x): a quantity as stock keeps it, x cut toward zero to 3 decimals
// by the money routines' cut, which drops the binary noise of a sum first:
// cut3(7.4999999999999982) is 7.5 (never 7.499), cut3(7.5 + 9.123) is
// 16.623, cut3(1.23456) is 1.234. Zero comes back as +0. NULL stays NULL;
// any other value is taken as its number. A relative stock update stores
// its result through it in the same statement:
//   UPDATE products2 SET product_quantity = cut3(product_quantity + ?) WHERE ...
namespace sqlfunctions {

// Adds the functions to connection `db`.
Status addTo(sqlite3* db);

} // namespace sqlfunctions
