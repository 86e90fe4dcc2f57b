# Precompiled headers: the outside headers (Qt, the standard library, the
# test framework) that most files of a target include, parsed once per
# target instead of once per file or unit; targets with the same compile
# flags share one (pos_precompile_from). Each compile maps the whole file
# (some 120 MB) and pays for it in system time, but in units of many files
# it still saves several times that in parsing. GCC loads the whole precompiled header
# into every file, so each profile holds only what most of its files use:
# a larger one costs the small files more than it saves. Our own headers
# never go here, so a change to them never rebuilds a precompiled header.
# Every file still includes what it uses itself: the build passes with
# POS_USE_PCH=OFF (scripts/build-nopch checks it).
option(POS_USE_PCH "Precompile the widely used outside headers" ON)

set(POS_PCH_CORE <optional> <QList> <QString> <QStringList> <QVariant>)
set(POS_PCH_GUI ${POS_PCH_CORE} <QColor> <QSizeF>)
set(POS_PCH_WIDGETS ${POS_PCH_CORE}
    <QHBoxLayout> <QLabel> <QPushButton> <QVBoxLayout> <QWidget>)
set(POS_PCH_TEST_CORE ${POS_PCH_CORE} <gtest/gtest.h> <QTemporaryDir>)
set(POS_PCH_TEST_WIDGETS ${POS_PCH_WIDGETS}
    <gtest/gtest.h> <QApplication> <QTemporaryDir> <QTest>)

# pos_precompile(target CORE|GUI|WIDGETS|TEST_CORE|TEST_WIDGETS)
function(pos_precompile target profile)
    if(POS_USE_PCH)
        target_precompile_headers(${target} PRIVATE ${POS_PCH_${profile}})
    endif()
endfunction()

# pos_precompile_from(target other): reuse the precompiled header of `other`,
# whose compile flags are the same (both link the same libraries and add no
# flags of their own).
function(pos_precompile_from target other)
    if(POS_USE_PCH)
        target_precompile_headers(${target} REUSE_FROM ${other})
    endif()
endfunction()
