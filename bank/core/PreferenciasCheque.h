#pragma once
// The cheque preferences of the company: one 56-byte record in Dados\DadosCheque.dad, a fixed
// stored format (Windows-1252 texts padded with blanks, a text with characters outside it in UTF-8
// where it fits; booleans as -1/0 in 16-bit little-endian), and the two fill characters in effect
// beside it.
//
//   offset 0  40 bytes CidadeEmissao     offset 50 2 bytes SimboloMoeda
//   offset 40 10 bytes EstiloExtenso     offset 52 1 byte  Complemento1, 53 Complemento2
//                                        offset 54 2 bytes RemoverFila
#include <QByteArray>
#include <QChar>
#include <QString>

namespace banco {

constexpr int TamanhoRegistroPreferencias = 56;

struct PreferenciasCheque {
    QString CidadeEmissao; // 40 characters
    QString EstiloExtenso; // 10 characters
    bool SimboloMoeda = true;
    QString Complemento1; // 1 character
    QString Complemento2;
    bool RemoverFila = true; // stored and shown only
};

// Each text as the record holds it: cut to its length, completed with blanks.
PreferenciasCheque NoTamanhoDoRegistro(const PreferenciasCheque& p);
// The defaults: the company city (trimmed) or "Cidadópolis", "Normal", "=", "x", both ticks.
PreferenciasCheque PreferenciasPadrao(const QString& CidadeEmpresa);
// The 56 bytes of the record.
QByteArray RegistroPreferencias(const PreferenciasCheque& p);
// A record read back; a short one gives the defaults for the fields it does not reach.
PreferenciasCheque LeRegistroPreferencias(const QByteArray& bytes, const QString& CidadeEmpresa);

// The data folder's Dados\DadosCheque.dad, found without regard to letter case.
QString ArquivoPreferencias(const QString& pastaDados);

// The program-wide record, whether any reader has loaded it in this run, and the fill characters
// in effect.
struct EstadoPreferencias {
    PreferenciasCheque registro = NoTamanhoDoRegistro(PreferenciasCheque{});
    bool carregadas = false;
    QChar complemento1 = u' ';
    QChar complemento2 = u' ';
    // The last failure the cheque printing reported, so a file that stays unreadable is reported
    // once and not at every composition; cleared by the next good reading.
    QString erroRelatado;
};
EstadoPreferencias& preferenciasCheque();

// AbrirPreferencias: reads the file's record into the program-wide record, or, when the file is
// missing, creates it with the defaults and takes those. False with `erro` set when it could not
// be read or created: the defaults are taken then and the caller reports the error.
bool AbrirPreferencias(const QString& pastaDados, const QString& CidadeEmpresa, QString* erro = nullptr);
// Writes the record (as the file holds it) into the file in one replacement, so a crash leaves the
// old record or the new one; on success it becomes the program-wide record. False with `erro` set
// when it could not be written or the file is read-only (no write permission at all), which is left
// as it was.
bool GravarPreferencias(const QString& pastaDados, const PreferenciasCheque& p, QString* erro = nullptr);

} // namespace banco
