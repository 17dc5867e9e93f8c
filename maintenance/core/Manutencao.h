#pragma once
// The maintenance program's module state and the small rules its operations share: the paths,
// the archive-loaded flag, the list of month files, the caption and its suffixes, the sounds.
#include <QDate>
#include <QList>
#include <QString>

namespace manut {

// A month file of an operation: its full path and whether it existed before this run.
struct ArquivoMorto {
    QString Nome;
    bool Existe = false;
};

struct Manutencao {
    // The paths the window's load sets on the data folder.
    QString CaminhoBanco; // Dados\Empresa.mdb
    QString Modelo;       // Dados\Arquivo Morto\Modelo.mdb
    QString PastaMorto;   // Dados\Arquivo Morto\ (ending in a separator)
    // The dialogs' answers; each dialog resets them before it shows.
    bool Confirmado = false;
    QDate DataLimiteArquivo;
    QList<ArquivoMorto> ArquivosMortos;
};

Manutencao& manutencao();

// Sets the three paths on the data folder (found without regard to letter case).
void DefineCaminhos();

// "Manutenção dos Arquivos do banco de dados" and its two suffixes, each with three leading blanks.
QString CaptionBase();
QString SufixoComMorto(); // "   [Com arquivo morto]"
QString SufixoSemMorto(); // "   [Sem arquivo morto]"

// DadosEmpresa.Morto of the first row, read on a connection of its own that is closed at once;
// an empty value, a missing row or a file that cannot be read count as false.
bool EstaComArquivoMorto();
bool EstaComArquivoMorto(const QString& caminhoBanco);

// What a job the user cancelled says: "Operação cancelada. Nada foi alterado."
QString TextoCancelada();

// Sorts ArquivosMortos by Nome, ascending.
void OrdenaArquivos(QList<ArquivoMorto>& arquivos);

// The program's own table of sounds: 1 somerro, 2 somabre, 3 sommuda, 4 somsair, 5 somlivre,
// 7 somtype, 10 mousemov, 11 mousecli, 20 CorujaMo, 21 CorujaCl; any other number plays nothing.
QString ArquivoDoSom(int numero);
void TocaSom(int numero);

} // namespace manut
