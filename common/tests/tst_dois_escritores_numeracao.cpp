// Two PCs numbering documents at once (two processes on one data folder): one saves new orders, each
// taking an order number and a reserved quote number, the other alternates quotes and orders. Every
// number goes to one document only, none is skipped, the counters end at the last one issued, and
// a failed save leaves neither its document nor its numbers taken.
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QtTest>

using namespace comum;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

// Started close to a carry and a wrap, so the series letters step while both write.
const QString PrimeiroPedido = QStringLiteral("PAZ9990");
const QString PrimeiroOrcamento = QStringLiteral("OZZ9995");

bool EhPedido(const Execucao& e) {
    return e.escritor == 0 || e.vez % 2 == 1;
}

// A save of a new document as the record makes it: the numbers and the row in one transaction.
void GravaDocumento(BancoDados& b, const Execucao& e) {
    Transacao t(b);
    QString numero, origem;
    if (EhPedido(e)) {
        numero = TomandoNumero(b, Contador::Pedido);
        origem = TomandoNumero(b, Contador::Orcamento);
    } else {
        numero = TomandoNumero(b, Contador::Orcamento);
        origem = QStringLiteral("       ");
    }
    b.executa("INSERT INTO Venda (NumeroDocumento, NumeroDocOrigem, Historico, Venda, Marca) VALUES (?, ?, ?, ?, 0)",
              {numero, origem, e.etiqueta, EhPedido(e)});
    t.confirma();
}

// The first n numbers after `ultimo`, in order.
QStringList Sequencia(QString ultimo, int n) {
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << (ultimo = ProximoNumero(ultimo, ultimo.left(1)));
    return r;
}

// What the issued numbers of one series show wrong: repeated, skipped, or a counter not at the last.
QString ConfereSerie(const QStringList& emitidos, const QString& primeiro, const QString& contador,
                     const QString& nome) {
    const QSet<QString> unicos(emitidos.begin(), emitidos.end());
    if (unicos.size() != emitidos.size()) return QStringLiteral("um número de %1 foi dado a dois documentos").arg(nome);
    const QStringList esperados = Sequencia(primeiro, int(emitidos.size()));
    if (unicos != QSet<QString>(esperados.begin(), esperados.end()))
        return QStringLiteral("os números de %1 pulam: %2").arg(nome, QStringList(emitidos).join(' '));
    const QString ultimo = esperados.isEmpty() ? primeiro : esperados.last();
    if (contador != ultimo)
        return QStringLiteral("o contador de %1 guarda %2 em vez de %3").arg(nome, contador, ultimo);
    return QString();
}

} // namespace

class TstDoisEscritoresNumeracao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numerando_data() {
        QTest::addColumn<int>("esperaMs");
        QTest::addColumn<int>("bloqueioMs");
        QTest::newRow("real busy timeout") << 0 << 0;
        // Another PC holds the write lock past the writers' timeout: they fail with the message, take
        // no number, then go on numbering once it is released.
        QTest::newRow("past the busy timeout") << 150 << 1200;
    }
    void numerando() {
        QFETCH(int, esperaMs);
        QFETCH(int, bloqueioMs);
        DoisEscritores escritores(GravaDocumento);
        escritores.esperaMs = esperaMs;
        escritores.bloqueioMs = bloqueioMs;
        escritores.duracaoMs = 1500 + bloqueioMs;
        comum::teste::PastaDadosTeste dados;
        dados.abre()->executa("UPDATE DadosEmpresa SET UltimoPedido = ?, UltimoOrcamento = ?",
                              {PrimeiroPedido, PrimeiroOrcamento});
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                QStringList pedidos, orcamentos;
                for (const Execucao& e : execucoes) {
                    QSqlQuery q = b.consulta(
                        "SELECT NumeroDocumento, NumeroDocOrigem, Venda FROM Venda WHERE Historico = ?", {e.etiqueta});
                    if (!q.next()) {
                        if (e.ok) return QStringLiteral("o documento de %1 sumiu").arg(e.etiqueta);
                        continue;
                    }
                    if (!e.ok) return QStringLiteral("a gravação %1 falhou e deixou seu documento").arg(e.etiqueta);
                    if (EhPedido(e)) {
                        pedidos << q.value(0).toString();
                        orcamentos << q.value(1).toString();
                    } else {
                        orcamentos << q.value(0).toString();
                    }
                    if (q.next()) return QStringLiteral("a gravação %1 fez dois documentos").arg(e.etiqueta);
                }
                if (b.valor("SELECT COUNT(*) FROM Venda").toInt() != orcamentos.size())
                    return QStringLiteral("há documentos que nenhuma gravação bem-sucedida fez");
                QString r =
                    ConfereSerie(pedidos, PrimeiroPedido, b.valor("SELECT UltimoPedido FROM DadosEmpresa").toString(),
                                 QStringLiteral("pedido"));
                if (r.isEmpty())
                    r = ConfereSerie(orcamentos, PrimeiroOrcamento,
                                     b.valor("SELECT UltimoOrcamento FROM DadosEmpresa").toString(),
                                     QStringLiteral("orçamento"));
                return r;
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresNumeracao)
#include "tst_dois_escritores_numeracao.moc"
