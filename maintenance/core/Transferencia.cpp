#include "Transferencia.h"
#include "Carga.h"
#include "Manutencao.h"
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace manut {

namespace {

// A settled sale or purchase. BIT values are -1/0 and NULL is neither.
const QString Consolidado = QStringLiteral("Entregue <> 0 AND Quitado <> 0");

// A sale whose fabrication order is still open stays: moved alone, it would leave the order behind
// pointing at a sale the current data no longer holds.
const QString OrdemAberta = QStringLiteral("EXISTS (SELECT 1 FROM main.VendaOrdemFabrica o WHERE o.Codigo = "
                                           "Venda.Codigo AND COALESCE(o.Produzido, 0) = 0)");

QString ConsolidadoDe(const QString& tabela) {
    return tabela == QLatin1String("Venda") ? Consolidado + QStringLiteral(" AND NOT ") + OrdemAberta : Consolidado;
}

// Dates are ISO text, some with a time of day: "up to the limit day" is "before the next day's
// start", which also keeps the index on the date usable. A text that is no date has no month to go
// to, so it is neither counted nor moved.
QString AteLimite(const QString& coluna) {
    return QStringLiteral("%1 < ? AND YEAR(%1) IS NOT NULL").arg(coluna);
}

// The month's rows: [start of month, min(next month, day after the limit)).
QString NoMes(const QString& coluna) {
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(coluna);
}

QVariant DiaSeguinte(const QDate& limite) {
    return comum::DataParaBanco(limite.addDays(1));
}

void AcrescentaMeses(comum::BancoDados& banco, const QString& sql, const QDate& limite, QSet<int>& meses) {
    QSqlQuery q = banco.consulta(sql, {DiaSeguinte(limite)});
    while (q.next()) {
        const int ano = q.value(0).toInt(), mes = q.value(1).toInt();
        if (ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12) meses.insert(ano * 100 + mes);
    }
}

// Everything that goes into one month file, parents before their children: the copy runs in this
// order and the delete in reverse, so children are picked by their parent's code while the parent
// is still there and follow its month whatever their own dates.
// Each record is keyed by its parent's code, in the parent and in its children alike: a record the
// month file already holds, in any of its tables, stays whole.
// Before the marks are set (marcados false), the documents are picked as the marks would pick them.
QList<comum::TabelaMorta> TabelasDoMes(const QDate& inicio, const QDate& limite, bool marcados = true) {
    const QDate fim = std::min(inicio.addMonths(1), limite.addDays(1));
    const QVariantList faixa = {comum::DataParaBanco(inicio), comum::DataParaBanco(fim)};
    // Only rows the transfer marked: a sale settled by another PC after the count stays for the next run.
    const auto documento = [&](const QString& tabela) {
        return (marcados ? Consolidado + QStringLiteral(" AND Marca <> 0") : ConsolidadoDe(tabela)) +
               QStringLiteral(" AND ") + NoMes("DataDocumento");
    };
    const QString ordem = QStringLiteral("Produzido <> 0 AND ") + NoMes("DataEmissao");
    const QString relatorio = NoMes("DataEmissao");
    const auto pai = [&](const QString& tabela, const QString& chave, const QString& condicao) {
        return comum::TabelaMorta{tabela, condicao, faixa, chave, tabela};
    };
    const auto filha = [&](const QString& tabela, const QString& chave, const QString& tabelaPai,
                           const QString& condicao) {
        return comum::TabelaMorta{
            tabela, QStringLiteral("%1 IN (SELECT %1 FROM main.%2 WHERE %3)").arg(chave, tabelaPai, condicao), faixa,
            chave, tabelaPai};
    };
    return {
        pai("Compra", "Codigo", documento("Compra")),
        filha("CompraPagamentos", "Codigo", "Compra", documento("Compra")),
        filha("CompraProdutos", "Codigo", "Compra", documento("Compra")),
        filha("CompraEntregas", "Codigo", "Compra", documento("Compra")),
        pai("Venda", "Codigo", documento("Venda")),
        filha("VendaPagamentos", "Codigo", "Venda", documento("Venda")),
        filha("VendaProdutos", "Codigo", "Venda", documento("Venda")),
        filha("VendaEntregas", "Codigo", "Venda", documento("Venda")),
        pai("VendaOrdemFabrica", "NumOrdem", ordem),
        filha("VendaFabricar", "NumOrdem", "VendaOrdemFabrica", ordem),
        pai("VendaOrdemProd", "NumRelatorio", relatorio),
        filha("VendaVedididu", "NumRelatorio", "VendaOrdemProd", relatorio),
    };
}

// The sales and purchases among a month's rows (the parents' places in TabelasDoMes).
int Documentos(const QList<comum::TabelaMorta>& tabelas, const QList<int>& linhas) {
    int n = 0;
    for (int i = 0; i < tabelas.size() && i < linhas.size(); ++i)
        if (tabelas[i].tabela == QLatin1String("Venda") || tabelas[i].tabela == QLatin1String("Compra")) n += linhas[i];
    return n;
}

int Soma(const QList<int>& linhas) {
    int n = 0;
    for (int x : linhas)
        n += x;
    return n;
}

void Marca(comum::BancoDados& banco, const QDate& limite) {
    for (const char* tabela : {"Venda", "Compra"}) {
        banco.executa(QStringLiteral("UPDATE %1 SET Marca = 0 WHERE Marca <> 0").arg(QLatin1String(tabela)));
        banco.executa(QStringLiteral("UPDATE %1 SET Marca = -1 WHERE %2 AND %3")
                          .arg(QLatin1String(tabela), ConsolidadoDe(QLatin1String(tabela)), AteLimite("DataDocumento")),
                      {DiaSeguinte(limite)});
    }
}

QDate InicioDoMes(const QString& mes) {
    return QDate(mes.left(4).toInt(), mes.mid(4, 2).toInt(), 1);
}

} // namespace

QDate LimitePadrao(const QDate& hoje) {
    // DateSerial(year, month - 1, 0): day 0 of last month is the last day of the month before it.
    return QDate(hoje.year(), hoje.month(), 1).addMonths(-1).addDays(-1);
}

int ContaTransferiveis(comum::BancoDados& banco, const QDate& limite) {
    int total = 0;
    for (const char* tabela : {"Venda", "Compra"})
        total += banco
                     .valor(QStringLiteral("SELECT COUNT(*) AS Items FROM %1 WHERE %2 AND %3")
                                .arg(QLatin1String(tabela), ConsolidadoDe(QLatin1String(tabela)),
                                     AteLimite("DataDocumento")),
                            {DiaSeguinte(limite)})
                     .toInt();
    return total;
}

QStringList VendasRetidas(comum::BancoDados& banco, const QDate& limite) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT NumeroDocumento FROM Venda WHERE %1 AND %2 AND %3 "
                                                "ORDER BY NumeroDocumento")
                                     .arg(Consolidado, OrdemAberta, AteLimite("DataDocumento")),
                                 {DiaSeguinte(limite)});
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QString TextoVendasRetidas(const QStringList& numeros) {
    // The numbers as the screens show them.
    QStringList mostrados;
    for (const QString& n : numeros)
        mostrados << comum::NumeroFormatado(n);
    // one short sentence a line, so the box breaks none of them
    return QStringLiteral("Estes pedidos têm ordens de fabricação em aberto: %1.\r"
                          "Estão quitados e entregues, mas não serão transferidos.\r"
                          "Registre a produção que falta ou exclua as ordens e transfira de novo.")
        .arg(mostrados.join(QStringLiteral(", ")));
}

QStringList MesesDaTransferencia(comum::BancoDados& banco, const QDate& limite) {
    QSet<int> meses;
    const QString sql = QStringLiteral("SELECT DISTINCT YEAR(%1), MONTH(%1) FROM %2 WHERE %3 AND %4");
    AcrescentaMeses(banco, sql.arg("DataDocumento", "Compra", Consolidado, AteLimite("DataDocumento")), limite, meses);
    AcrescentaMeses(banco, sql.arg("DataDocumento", "Venda", ConsolidadoDe("Venda"), AteLimite("DataDocumento")),
                    limite, meses);
    AcrescentaMeses(banco, sql.arg("DataEmissao", "VendaOrdemFabrica", "Produzido <> 0", AteLimite("DataEmissao")),
                    limite, meses);
    AcrescentaMeses(banco,
                    QStringLiteral("SELECT DISTINCT YEAR(DataEmissao), MONTH(DataEmissao) FROM VendaOrdemProd WHERE %1")
                        .arg(AteLimite("DataEmissao")),
                    limite, meses);
    QList<int> ordenados(meses.begin(), meses.end());
    std::sort(ordenados.begin(), ordenados.end());
    QStringList r;
    for (int m : ordenados)
        r << QString::number(m);
    return r;
}

JaArquivados JaNoArquivoMorto(comum::BancoDados& banco, const QString& pastaMorto, const QDate& limite) {
    JaArquivados r;
    for (const QString& mes : MesesDaTransferencia(banco, limite)) {
        const QDate inicio = InicioDoMes(mes);
        const QString caminho = comum::CaminhoArquivoMorto(pastaMorto, inicio.year(), inicio.month());
        if (!QFileInfo::exists(caminho)) continue;
        const QList<comum::TabelaMorta> tabelas = TabelasDoMes(inicio, limite, false);
        QList<int> linhas;
        try {
            linhas = comum::RepetidasNoArquivoMorto(banco, caminho, tabelas);
        } catch (const comum::ErroBanco&) {
            continue; // a file that cannot be read is left to the transfer, which names its month
        }
        if (Soma(linhas) == 0) continue;
        r.meses << caminho;
        r.documentos += Documentos(tabelas, linhas);
    }
    return r;
}

QString TextoJaNoArquivoMorto(const JaArquivados& ja, bool nadaMais) {
    const QString meses = NomesDosMeses(ja.meses);
    QString primeira;
    if (ja.documentos == 1)
        primeira = QStringLiteral("Um dos registros que satisfazem a condição já está");
    else if (ja.documentos > 1)
        primeira = QStringLiteral("%1 dos registros que satisfazem a condição já estão").arg(ja.documentos);
    else
        primeira = QStringLiteral("Ordens de fabricação ou relatórios de produção já estão");
    // Short lines: the message breaks only where its lines end.
    return primeira + QStringLiteral("\rno arquivo morto de ") + meses + QLatin1Char('.') +
           QStringLiteral("\rFoi recuperado um backup de antes da transferência?\r"
                          "Eles não serão gravados de novo e ficam nos dados correntes.\r") +
           (nadaMais ? QStringLiteral("Nada foi transferido.") : QStringLiteral("Os demais serão transferidos."));
}

QString TituloJaNoArquivoMorto() {
    return QStringLiteral("Meses já no arquivo morto");
}

ResultadoTransferencia Transfere(const QString& caminhoBanco, const QString& pastaMorto, const QDate& limite,
                                 const std::function<void()>& semVolta) {
    ResultadoTransferencia r;
    if (!limite.isValid()) {
        r.erro = comum::ErroBanco(3421, QStringLiteral("A data limite não é correta."));
        return r;
    }
    QString mesAtual;
    try {
        auto banco = comum::BancoDados::abre(caminhoBanco);
        // Fabrication orders and production reports go only along with a transfer of sales or
        // purchases, as the count the user confirmed says.
        if (ContaTransferiveis(*banco, limite) == 0) return r;
        const QStringList meses = MesesDaTransferencia(*banco, limite);

        QList<ArquivoMorto>& arquivos = manutencao().ArquivosMortos;
        arquivos.clear();
        QStringList caminhos;
        for (const QString& mes : meses) {
            mesAtual = mes;
            const QDate inicio = InicioDoMes(mes);
            const QString caminho = comum::CaminhoArquivoMorto(pastaMorto, inicio.year(), inicio.month());
            const bool existe = QFileInfo::exists(caminho);
            caminhos << comum::CriaArquivoMorto(pastaMorto, inicio.year(), inicio.month());
            arquivos.append({caminhos.last(), existe});
        }
        OrdenaArquivos(arquivos);

        for (int i = 0; i < meses.size(); ++i) {
            mesAtual = meses[i];
            // The marks go in the first month's transaction: moved sales and purchases arrive marked,
            // none left behind keeps a mark, and a failure there leaves the marks as they were.
            QList<int> repetidas;
            comum::MoveParaArquivoMorto(
                *banco, caminhos[i], TabelasDoMes(InicioDoMes(mesAtual), limite),
                i == 0 ? std::function<void(comum::BancoDados&)>([&](comum::BancoDados& b) { Marca(b, limite); })
                       : nullptr,
                &repetidas);
            r.mesesFeitos << mesAtual;
            if (const int n = Soma(repetidas); n > 0) {
                r.mesesRepetidos << mesAtual;
                r.repetidos += n;
            }
        }
        mesAtual.clear();
        banco.reset();
        if (semVolta) semVolta();
        RenovaOriginal(caminhoBanco);
        r.originalAtualizado = true;
    } catch (const comum::ErroBanco& e) {
        r.mesFalho = mesAtual;
        r.erro = e;
    }
    return r;
}

} // namespace manut
