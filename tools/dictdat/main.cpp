// Compiles the dictionary's readable source into the dictionary file the
// program reads, and dumps a dictionary file back to source.
//
//   dictdat compile <slownik.txt> <slownik.dat>
//   dictdat dump <slownik.dat>

#include "dictionary_source.h"
#include "common/record_tool.h"

int main(int argc, char **argv)
{
    return RunRecordTool(argc, argv, {"dictdat",
                                      [](const QString &source) {
                                          QByteArray bytes, record(DictionaryRecord::kSize, '\0');
                                          for (const DictionaryRecord::Fields &fields : DictionarySource::Parse(source)) {
                                              DictionaryRecord::Encode(fields, record.data());
                                              bytes += record;
                                          }
                                          return bytes;
                                      },
                                      DictionarySource::Dump});
}
