#pragma once

#include <QDate>

class QWidget;

// The store's activity screens that the report centre opens with its
// period: the summary on four cards and the five charts.
enum class ActivityScreen {
    Trackstore,     // the summary
    Columnsbar,     // the activity columns
    Cirecle,        // the best-selling products
    mabiaattype,    // the sales by payment kind
    Bestfaida,      // the most profitable products
    masrofatcercle, // the expenses by account
};

// A new page of `which` for the period from `from` to `to`, both days
// included; its figures are computed as it is made.
QWidget* makeActivityScreen(ActivityScreen which, QDate from, QDate to, QWidget* parent = nullptr);
