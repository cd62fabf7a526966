// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiles the dictionary's readable source into the dictionary file the
// program reads, and dumps a dictionary file back to source.
//
//   dictdat compile <slownik.txt> <slownik.dat>
//   dictdat dump <slownik.dat>

#include "dictionary_source.h"
#include "common/record_tool.h"

int main(int argc, char **argv)
{
    return RunRecordTool(argc, argv, {"dictdat", DictionarySource::Compile, DictionarySource::Dump});
}
