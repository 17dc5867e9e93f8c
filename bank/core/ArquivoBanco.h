#pragma once
// The bank archive: the frequency the user picks in the dialog Periodo, the check at start-up that
// asks whether the reconciled movements should go to the archive, and the transfer GravarArqMorto
// of the reconciled movements into the archive file of their emission month.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace comum {
class BancoDados;
}

namespace banco {

// DadosEmpresa.Frequencia: the option index of the dialog Periodo.
enum FrequenciaArquivo { Diariamente = 0, Semanalmente = 1, Quinzenalmente = 2, AoIniciarPrograma = 3 };

// Days left until the archive is due: 1, 7 or 15 days after the last transfer for frequencies 0 to
// 2, always overdue for 3 (unless the last transfer lies in the future). Empty for a frequency
// outside 0 to 3 or an invalid date: no due time, no prompt.
std::optional<int> DiasRestantes(int frequencia, const QDate& ultimo, const QDate& hoje);

// The question the load asks when the archive is due.
struct PerguntaArquivo {
    bool Perguntar = false;
    QString Texto;  // three lines joined by carriage returns
    QString Titulo; // "Transferência para arquivo morto"
    int Estilo = 0; // Yes and No, information icon (comum::vb)
};

// The check of the accounts window's load, on the company row's values as LeEmpresaBanco read
// them: due when archive months are not loaded (`morto` false) and fewer than no days are left.
PerguntaArquivo VerificaArquivo(int frequencia, const QDate& dataArquivoBanco, bool morto, const QDate& hoje);

// The dialog Periodo: the stored frequency (empty when the column holds nothing) and its save.
std::optional<int> LeFrequencia(comum::BancoDados& banco);
// Stores 0 to 3 in one transaction; another value writes nothing and returns false.
bool GravaFrequencia(comum::BancoDados& banco, int frequencia);

struct ResultadoArquivoBanco {
    QStringList Arquivos; // the month files of every candidate month, made or already there, by name
    int Movidos = 0;      // movements moved
    bool Completo = true; // false when a step failed: the moves before it stay done
    int Erro = 0;         // the failing step's error number (comum::ErroBanco), 0 when complete
    QString Descricao;    // and its description
};

// The transfer. Candidates (a kind other than cheque, or reconciled) are marked, every other mark
// cleared; each candidate month gets its file "<yyyymm>morto.mdb" in `pastaMorto` (made from its
// Modelo.mdb when missing, appended to otherwise); then, month by month, the reconciled movements
// of every account move into it, one transaction per month. DataArquivoBanco := `hoje` with the
// last move (alone when nothing moves). A candidate without an emission date has no month: it
// makes no file and stays; a reconciled movement without an account stays too. A failing step stops the transfer there
// and is reported: the months before it stay moved, and DataArquivoBanco keeps its old value, so the prompt comes back.
// An invalid `hoje` writes nothing (3421).
ResultadoArquivoBanco GravarArqMorto(comum::BancoDados& banco, const QString& pastaMorto, const QDate& hoje);

} // namespace banco
