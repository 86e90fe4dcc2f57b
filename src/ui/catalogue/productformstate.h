#pragma once

#include "domain/catalogue/namelists.h"
#include "domain/catalogue/productform.h"
#include "domain/catalogue/productnames.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// What the add and edit forms hold besides their field widgets; their
// sections read and change it, and the form shows it again.
struct ProductFormState {
    productform::Form form;
    productform::Marks marks;

    QStringList unitNames{catalogue::noUnit};
    QStringList categoryNames{catalogue::noCategory};
    QStringList taxNames{productform::noTaxName};
    QList<catalogue::UnitChoice> largerChoices{catalogue::noLargerUnit};
    // The larger-unit picker's entry, -1 for none: shown only, never saved.
    int largerPick = -1;

    std::optional<QByteArray> image;
    // The text of the add-unit and add-category dialogs, shared by both.
    QString dialogName;

    // The product edited; 0 in the add form.
    qint64 productId = 0;
    bool editing() const { return productId != 0; }
};
