#pragma once
// The printed pages of a cheque: the cheque face (the nine fields at the account's layout, the
// crossing lines of a crossed cheque), the copy page (two framed blue copies with the voucher
// block, a grey cut line between them) and the layout editor's test cheque. Each composition
// makes one A4 page; texts are measured with the composer's font metrics, so no printer is needed.
//
// Coordinates: the cheque pages place millimetres at 56.7 twips each, as the cheque forms were
// measured; the test cheque uses true millimetres.
#include "core/Moeda.h"
#include "reports/Documento.h"
#include <QDate>
#include <QString>
#include <array>
#include <memory>

namespace comum {
class BancoDados;
}

namespace banco {

constexpr double TwipsPorMmCheque = 56.7;

// The print window's frame "Dados do Cheque".
struct DadosCheque {
    comum::Moeda Valor;
    QString Favorecido;
    bool Nominal = false;
    bool Cruzado = false;
    bool Lembrete = false;
    QString Emissao;   // "dd-mm-yyyy", or anything typed
    QString Pagamento; // the post-dated date, "dd-mm-yyyy" or empty
};

// A cheque is printed only with an issue date that is a date: the page composed without one shows
// no day, month or year, and printing it would give a cheque without a date.
bool PodeImprimirCheque(const DadosCheque& dados);
inline QString TextoEmissaoInvalida() {
    return QStringLiteral("A data de emissão do cheque não é uma data válida. Corrija-a para imprimir o cheque.");
}
inline QString TituloEmissaoInvalida() {
    return QStringLiteral("Data de emissão inválida");
}

// The register's fields the copy page's voucher names.
struct DadosCopia {
    QString Numero;
    QString Titulo; // the register window's title (the account description)
    QString Favorecido;
    QString Historico;
};

// Where the composition finds the data folder and the company city.
struct OrigemCheque {
    comum::BancoDados* banco = nullptr;
    QString pastaDados;
    QString CidadeEmpresa;
};
// The program's database, data folder and the company city the accounts window read.
OrigemCheque OrigemDoPrograma();

// The nine field texts of the last composition (or test print), kept for the run.
std::array<QString, 9>& TextosCheque();

// Width of a text in millimetres in Arial 9 (bold for the test cheque).
double LarguraMm(const QString& texto, bool negrito = false);
// The whole millimetres of the height of "X" in Arial of that size.
int AlturaLetraMm(double pontos, bool negrito);

// Texts 1 to 8 of the cheque from the frame, the preferences and ExtensoCheque(): fill characters
// in effect, style, payee, city, day, month, year, reminder, and the words split over the widths
// of fields 1 and 2. An issue date that is no date leaves day, month and year empty.
void PreencherDados(const DadosCheque& dados);

// Composes the cheque face (copia false) or the copy page. Reads the preferences file (created
// with the defaults when missing; a file that cannot be read is reported and the defaults used)
// and the program-wide layout. Never fails on the data: every value is composed.
std::shared_ptr<comum::Documento> ImprimirFolha(const OrigemCheque& origem, bool copia, const DadosCheque& dados,
                                                const DadosCopia& copiaRegistro);

// The layout editor's test cheque for today: the sample texts, the city, today's date, "Bom para "
// one month later, the words of 167.123,34 split and filled, each text at Esquerda - 3 and
// Topo + 1 - h mm (h the height of "X" in Arial 18 bold).
comum::Documento ComporTeste(const OrigemCheque& origem, const QDate& hoje);
// The test cheque from the words ExtensoCheque() holds (what ComporTeste does after the words).
comum::Documento ImprimirTeste(const OrigemCheque& origem, const QDate& hoje);
// PreencherCampos: the nine texts of the test cheque.
void PreencherCampos(const OrigemCheque& origem, const QDate& hoje);
// The sample text of each field on the editor's drawing.
const std::array<QString, 9>& AmostrasCampos();

} // namespace banco
