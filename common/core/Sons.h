#pragma once
// Feedback sounds by number, played from the program folder's Sons folder.
#include <QString>

namespace comum {

// 1 somerro, 2 somabre, 3 sommuda, 4 somsair, 5 somlivre, 6 mousemov, 7 mousecli; empty otherwise.
QString ArquivoDoSom(int numero);
// Plays asynchronously; a number without a file, a missing file or no device plays nothing.
void TocaSom(int numero);
// The same for a file of the Sons folder named directly (a program with its own table of sounds).
void TocaArquivoSom(const QString& arquivo);

} // namespace comum
