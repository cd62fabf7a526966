# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled Qt headers: parsing them is most of what compiling one of the
# project's files costs. They are made once for the program's libraries and
# tools, and once for the tests of each folder (Qt Test gives every folder
# macros of its own), and every target of the kind reuses them. GCC takes a
# precompiled header made with other macros as long as the headers do not
# read those macros; -Winvalid-pch says when it does not. Other compilers
# compile without them.
option(AMORELLE_PCH "Precompile the Qt headers most files include" ON)

set(AMORELLE_PCH_HEADERS
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDir> <QtCore/QFile>
    <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QObject>
    <QtCore/QPointer> <QtCore/QRegularExpression> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl>
    <QtGui/QColor> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QPainter>
    <QtGui/QTextDocument>
    <QtWidgets/QApplication> <QtWidgets/QLabel> <QtWidgets/QScrollBar> <QtWidgets/QWidget>
    <algorithm> <functional> <memory> <vector>)

set(AMORELLE_USE_PCH OFF)
if(AMORELLE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(AMORELLE_USE_PCH ON)
endif()

function(amorelle_pch_host host)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp CONTENT "")
    add_library(${host} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp)
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

if(AMORELLE_USE_PCH)
    # Only the macros every library has: a library on Qt Core alone uses
    # these too.
    amorelle_pch_host(amorelle_pch_program)
    target_link_libraries(amorelle_pch_program PRIVATE Qt6::Core)
    target_include_directories(amorelle_pch_program SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(amorelle_pch_program PRIVATE ${AMORELLE_PCH_HEADERS})
endif()

# amorelle_precompiled(<target> program|test [<Qt modules>...]): the target
# reuses the precompiled headers of its kind; a test, those of its folder
# and of the Qt modules it links besides Widgets and Test, which Qt Test's
# headers look for.
function(amorelle_precompiled target kind)
    if(NOT AMORELLE_USE_PCH)
        return()
    endif()
    if(kind STREQUAL "test")
        file(RELATIVE_PATH folder ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
        string(MAKE_C_IDENTIFIER "amorelle_pch_test_${folder}_${ARGN}" host)
        if(NOT TARGET ${host})
            amorelle_pch_host(${host})
            # The test helpers for widgets come with QT_WIDGETS_LIB only.
            target_link_libraries(${host} PRIVATE Qt6::Widgets Qt6::Test ${ARGN})
            target_precompile_headers(${host} PRIVATE ${AMORELLE_PCH_HEADERS} <QtTest/QTest> <QtTest/QSignalSpy>)
        endif()
    else()
        set(host amorelle_pch_program)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
