// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiles a test's readable source into the test file the program reads,
// and dumps a test file back to source.
//
//   testdat compile <test.txt> <test.dat>
//   testdat dump <test.dat>

#include "test_source.h"
#include "common/record_tool.h"

int main(int argc, char **argv)
{
    return RunRecordTool(argc, argv, {"testdat", TestSource::Compile, TestSource::Dump});
}
