#include "ArquivoBanco.h"
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QList>
#include <QSqlQuery>
#include <QVariant>

namespace banco {

namespace {

// The reconciled movements of one emission month, every account at once: each reconciled movement
// is a candidate itself, so the accounts and months that hold one are exactly those moved, and one
// move per month file gives what a move per account and month gives, in a fifth of the commits.
// The accounts are named and the month is a range on DataEmissao, so that the register's index on
// account and date finds the month's rows: a condition the index cannot serve reads the whole
// register twice per month.
QString CondicaoMes(int contas) {
    QStringList marcas;
    for (int i = 0; i < contas; ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("Conciliado <> 0 AND CodigoBanco IN (%1) AND DataEmissao >= ? AND DataEmissao < ?")
        .arg(marcas.join(QLatin1Char(',')));
}

// Beyond this many accounts the list would outgrow what a statement binds: every account instead.
constexpr int MaximoContasNomeadas = 500;
const QString CondicaoMesTodasContas =
    QStringLiteral("Conciliado <> 0 AND CodigoBanco IS NOT NULL AND DataEmissao >= ? AND DataEmissao < ?");

// Every account the register names, from its index. A movement of an account added by another PC
// meanwhile stays for the next archive, as one of a month not yet listed does.
QVariantList ContasDoRegistro(comum::BancoDados& banco) {
    QVariantList r;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT DISTINCT CodigoBanco FROM BancosControle WHERE CodigoBanco IS NOT NULL"));
    while (q.next())
        r << q.value(0);
    return r;
}

const QString GravaDataArquivo = QStringLiteral("UPDATE DadosEmpresa SET DataArquivoBanco = ?");

struct Mes {
    int ano = 0, mes = 0;
    bool move = false; // holds a reconciled movement of an account
};

// The months holding a candidate, ascending, in one pass. A candidate without an emission date
// (or with a text that is no date) has no month: it makes no file and stays. A reconciled
// movement without an account belongs to no account's month: it stays too.
QList<Mes> MesesCandidatos(comum::BancoDados& banco) {
    QList<Mes> meses;
    QSqlQuery q = banco.consulta(QStringLiteral(
        "SELECT YEAR(DataEmissao) AS a, MONTH(DataEmissao) AS m, "
        "MAX(CASE WHEN Conciliado <> 0 AND CodigoBanco IS NOT NULL THEN 1 ELSE 0 END) FROM BancosControle "
        "WHERE Operacao > 0 OR Conciliado <> 0 GROUP BY a, m ORDER BY a, m"));
    while (q.next()) {
        if (q.value(0).isNull() || q.value(1).isNull()) continue;
        const int ano = q.value(0).toInt(), mes = q.value(1).toInt();
        if (ano < 1 || ano > 9999 || mes < 1 || mes > 12) continue;
        meses.append({ano, mes, q.value(2).toInt() != 0});
    }
    return meses;
}

void Falhou(ResultadoArquivoBanco& r, const comum::ErroBanco& e) {
    r.Completo = false;
    r.Erro = e.numero();
    r.Descricao = e.descricao();
}

} // namespace

std::optional<int> DiasRestantes(int frequencia, const QDate& ultimo, const QDate& hoje) {
    if (!ultimo.isValid() || !hoje.isValid()) return std::nullopt;
    const qint64 dias = ultimo.daysTo(hoje);
    qint64 prazo = 0;
    switch (frequencia) {
    case Diariamente:
        prazo = 1;
        break;
    case Semanalmente:
        prazo = 7;
        break;
    case Quinzenalmente:
        prazo = 15;
        break;
    case AoIniciarPrograma:
        prazo = -1;
        break;
    default:
        return std::nullopt;
    }
    // Dates of the years 1 to 9999 lie fewer than four million days apart.
    return int(prazo - dias);
}

PerguntaArquivo VerificaArquivo(int frequencia, const QDate& dataArquivoBanco, bool morto, const QDate& hoje) {
    PerguntaArquivo p;
    p.Titulo = QStringLiteral("Transferência para arquivo morto");
    p.Texto = QStringLiteral("Consultando o período de dias, hoje é dia de passar\r"
                             "para o arquivo morto os lançamentos conciliados.\r"
                             "Deseja realmente limpar os lançamentos até hoje?");
    p.Estilo = comum::vb::YesNo + comum::vb::Information;
    const std::optional<int> restantes = DiasRestantes(frequencia, dataArquivoBanco, hoje);
    p.Perguntar = !morto && restantes && *restantes < 0;
    return p;
}

std::optional<int> LeFrequencia(comum::BancoDados& banco) {
    const QVariant v = banco.valor(QStringLiteral("SELECT Frequencia FROM DadosEmpresa LIMIT 1"));
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

bool GravaFrequencia(comum::BancoDados& banco, int frequencia) {
    if (frequencia < Diariamente || frequencia > AoIniciarPrograma) return false;
    comum::Transacao t(banco);
    banco.executa(QStringLiteral("UPDATE DadosEmpresa SET Frequencia = ?"), {frequencia});
    t.confirma();
    return true;
}

ResultadoArquivoBanco GravarArqMorto(comum::BancoDados& banco, const QString& pastaMorto, const QDate& hoje) {
    ResultadoArquivoBanco r;
    if (!hoje.isValid()) {
        r.Completo = false;
        r.Erro = 3421;
        r.Descricao = QStringLiteral("A data de hoje não é válida.");
        return r;
    }
    try {
        // Only this PC's dead copies of a month file: the other programs' temporary files are theirs.
        comum::ApagaSobrasDeCopia(pastaMorto);
        {
            comum::Transacao t(banco);
            banco.executa(QStringLiteral("UPDATE BancosControle SET Marca = 0 WHERE Marca <> 0"));
            banco.executa(QStringLiteral("UPDATE BancosControle SET Marca = -1 WHERE Operacao > 0 OR Conciliado <> 0"));
            t.confirma();
        }
        const QList<Mes> meses = MesesCandidatos(banco);
        // Every candidate month's file first, as the archive always had them: a month holding only
        // movements that stay still gets its file.
        for (const Mes& m : meses)
            r.Arquivos << comum::CriaArquivoMorto(pastaMorto, m.ano, m.mes);
        int ultimo = -1;
        for (int i = 0; i < meses.size(); ++i)
            if (meses[i].move) ultimo = i;
        if (ultimo < 0) {
            comum::Transacao t(banco);
            banco.executa(GravaDataArquivo, {comum::DataParaBanco(hoje)});
            t.confirma();
        }
        const QVariantList contas = ultimo < 0 ? QVariantList() : ContasDoRegistro(banco);
        const bool nomeadas = contas.size() <= MaximoContasNomeadas;
        const QString condicao = nomeadas ? CondicaoMes(int(contas.size())) : CondicaoMesTodasContas;
        for (int i = 0; i <= ultimo; ++i) {
            if (!meses[i].move) continue;
            const QDate inicio(meses[i].ano, meses[i].mes, 1);
            QVariantList valores = nomeadas ? contas : QVariantList();
            valores << comum::DataParaBanco(inicio) << comum::DataParaBanco(inicio.addMonths(1));
            r.Movidos += comum::MoveParaArquivoMorto(banco, r.Arquivos[i], QStringLiteral("BancosControle"), condicao,
                                                     valores, [&](comum::BancoDados& b) {
                                                         if (i == ultimo)
                                                             b.executa(GravaDataArquivo, {comum::DataParaBanco(hoje)});
                                                     });
        }
    } catch (const comum::ErroBanco& e) {
        Falhou(r, e);
    }
    return r;
}

} // namespace banco
