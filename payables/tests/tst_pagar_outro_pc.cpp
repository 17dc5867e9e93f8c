// The payables window after another PC deleted the document it shows, in each of its four views:
// activated again and again, it shows no error box and logs nothing, and an edit under way is kept;
// the commands that act on the document shown (alter, save, delete, receipt, statement) say it was
// deleted in the common words, once, print and write nothing, and read the view again.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/JanelaTeste.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/ListaLinhas.h"
#include "ui/PainelPagtos.h"
#include "ui/Principal.h"
#include "ui/Tela.h"
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using comum::BancoDados;
using pagar::Principal;

namespace {

qint64 Pessoa(BancoDados& b, int tipo, const char* nome) {
    b.executa(QStringLiteral("INSERT INTO Clientes (Tipo, Nome) VALUES (?, ?)"), {tipo, QString::fromUtf8(nome)});
    return b.ultimoCodigo();
}

// Two documents in each view, the first of each with two instalments: open purchases NF1, NF2,
// settled PG1, PG2, open orders PAA0001, PAA0002, received PAA0003, PAA0004.
void Documentos(BancoDados& b) {
    const qint64 forne = Pessoa(b, 1, "Fornecedor A"), comprador = Pessoa(b, 3, "Comprador B");
    const qint64 cliente = Pessoa(b, 0, "Cliente C"), vendedor = Pessoa(b, 2, "Vendedor D");
    auto parcelas = [&b](const char* tabela, qint64 codigo) {
        for (const char* vencto : {"2009-09-01", "2009-10-01"})
            b.executa(QStringLiteral("INSERT INTO %1 (Codigo, DataVencto, NumeroDup, ValorPagto, ValorMora) "
                                     "VALUES (?, ?, '1', 500000, 0)")
                          .arg(QLatin1String(tabela)),
                      {codigo, QLatin1String(vencto)});
    };
    for (int i = 0; i < 4; ++i) {
        const int quitado = i >= 2 ? -1 : 0;
        b.executa(QStringLiteral("INSERT INTO Compra (NumeroDocumento, DataDocumento, CodigoFornecedor, "
                                 "CodigoComprador, ValorTotal, Quitado, Entregue) VALUES (?, ?, ?, ?, 1000000, ?, ?)"),
                  {i >= 2 ? QStringLiteral("PG%1").arg(i - 1) : QStringLiteral("NF%1").arg(i + 1),
                   QStringLiteral("2009-08-0%1").arg(i % 2 + 1), forne, comprador, quitado, quitado});
        if (i % 2 == 0) parcelas("CompraPagamentos", b.ultimoCodigo());
        b.executa(QStringLiteral("INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, "
                                 "Venda, ValorTotal, Quitado, Entregue) VALUES (?, ?, ?, ?, -1, 1000000, ?, ?)"),
                  {QStringLiteral("PAA%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                   QStringLiteral("2009-08-0%1").arg(i % 2 + 1), cliente, vendedor, quitado, quitado});
        if (i % 2 == 0) parcelas("VendaPagamentos", b.ultimoCodigo());
    }
}

struct Janela : comum::teste::JanelaTeste<Principal> {
    explicit Janela(const QString& visao) : JanelaTeste("Tesmira", "Ajuda\\Tesmira.chm", Documentos, true) {
        if (visao != QLatin1String("ID_ContasPagar")) clica(visao);
    }
    Principal& j() const { return *janela; }
    QString numero() const { return j().Numero()->Texto(); }
    // The other PC's delete of the document shown: its instalments go at once, the header by the
    // statement returned.
    QString exclusao() {
        const bool venda = j().tela().ModoVenda;
        const QString cabecalho = venda ? QStringLiteral("Venda") : QStringLiteral("Compra");
        auto outroPC = dados.abre();
        const qint64 codigo =
            outroPC
                ->valor(QStringLiteral("SELECT Codigo FROM %1 WHERE NumeroDocumento = ?").arg(cabecalho),
                        {venda ? QString(numero()).remove(QLatin1Char('-')) : numero()})
                .toLongLong();
        outroPC->executa(QStringLiteral("DELETE FROM %1Pagamentos WHERE Codigo = ?").arg(cabecalho), {codigo});
        return QStringLiteral("DELETE FROM %1 WHERE Codigo = %2").arg(cabecalho).arg(codigo);
    }
    void excluiMostrado() { dados.abre()->executa(exclusao()); }
    QString recibos() const {
        return banco.valor(QStringLiteral("SELECT UltimoReciboClientes || UltimoReciboTerceiros FROM DadosEmpresa"))
            .toString();
    }
};

struct Vista {
    const char* rotulo;
    const char* visao;
    const char* tabela;
    const char* primeiro; // the document each view opens on
    const char* segundo;  // the one after it
};
constexpr Vista Vistas[] = {{"a pagar", "ID_ContasPagar", "Compra", "NF1", "NF2"},
                            {"pagas", "ID_ContasPagas", "Compra", "PG1", "PG2"},
                            {"a receber", "ID_ContasReceber", "Venda", "PAA-0001", "PAA-0002"},
                            {"recebidas", "ID_ContasRecebidas", "Venda", "PAA-0003", "PAA-0004"}};

void Colunas() {
    QTest::addColumn<QString>("visao");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
}

void Linhas() {
    Colunas();
    for (const Vista& v : Vistas)
        QTest::newRow(v.rotulo) << v.visao << v.tabela << v.primeiro << v.segundo;
}

// The modal windows opened while it lives, by title; each handed to `trata` (closed when none).
// Scoped, unlike a queued answer: nothing is left waiting for the next case's windows.
struct Modais {
    QStringList titulos;
    std::function<void(QWidget*)> trata;
    QTimer relogio;
    explicit Modais(std::function<void(QWidget*)> f = {}) : trata(std::move(f)) {
        relogio.setInterval(0);
        QObject::connect(&relogio, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->property("tratada").toBool()) return;
            w->setProperty("tratada", true);
            titulos << w->windowTitle();
            if (trata)
                trata(w);
            else
                w->close();
        });
        relogio.start();
    }
};

const QString Excluido = QStringLiteral("Este documento foi excluído em outro computador.\r"
                                        "As alterações não foram gravadas.");
// Said by a command that had nothing of the screen's to write: no word of changes not saved.
const QString ExcluidoAoPedir = QStringLiteral("Este documento foi excluído em outro computador.");

} // namespace

class TstPagarOutroPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reativacao_data() {
        Colunas();
        QTest::addColumn<bool>("todos");
        for (const bool todos : {false, true})
            for (const Vista& v : Vistas)
                QTest::addRow("%s, %s", v.rotulo, todos ? "every document" : "the document shown")
                    << v.visao << v.tabela << v.primeiro << v.segundo << todos;
    }
    // Activated again and again after the delete, then moved on: no error box, nothing logged.
    void reativacao() {
        QFETCH(QString, visao);
        QFETCH(QString, tabela);
        QFETCH(QString, primeiro);
        QFETCH(bool, todos);
        Janela j(visao);
        QCOMPARE(j.numero(), primeiro);
        const QString falha = j.reativaApos(todos ? QStringLiteral("DELETE FROM %1").arg(tabela) : j.exclusao());
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        // Moving over the deleted documents is no error either.
        j.falsos.mensagens.mostradas.clear();
        for (int botao : {4, 1, 5, 0})
            j.j().Movimento_Click(botao);
        QVERIFY2(j.mensagens().isEmpty(), qPrintable(j.mensagens().join(QLatin1Char('|'))));
    }

    void edicao_data() { Linhas(); }
    // An alteration under way when another PC deletes the document: activation keeps it as typed,
    // without a word; its save then says so in the common words, writes nothing, and the view is
    // read again on the document that followed it.
    void edicao() {
        QFETCH(QString, visao);
        QFETCH(QString, tabela);
        QFETCH(QString, segundo);
        Janela j(visao);
        QVERIFY(j.clica("ID_Alterar"));
        j.j().Texto(3)->DefineTexto(QStringLiteral("digitado aqui"));
        const QString falha = j.reativaApos(j.exclusao());
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(j.j().tela().EstaAlterando);
        QCOMPARE(j.j().Texto(3)->Texto(), QStringLiteral("digitado aqui"));
        j.falsos.mensagens.mostradas.clear();
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.mensagens(), QStringList{Excluido});
        QVERIFY(!j.j().tela().Editando());
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(j.numero(), segundo);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Historico = 'digitado aqui'").arg(tabela))
                     .toInt(),
                 0);
    }

    void comandos_data() {
        Colunas();
        QTest::addColumn<QString>("comando");
        for (const Vista& v : Vistas)
            for (const char* comando : {"ID_Alterar", "ID_Excluir", "ID_ReciboPagto", "ID_RelacaoPagtos"})
                // A sale is never deleted here.
                if (QLatin1String(v.tabela) == QLatin1String("Compra") || QLatin1String(comando) != "ID_Excluir")
                    QTest::addRow("%s, %s", v.rotulo, comando)
                        << v.visao << v.tabela << v.primeiro << v.segundo << comando;
    }
    // A command on the document shown after another PC deleted it: the common message, once (an
    // alteration's words; a delete, a receipt or a statement says only that it was deleted), no
    // dialog opened, nothing written, and the view read again on the document that followed it.
    void comandos() {
        QFETCH(QString, visao);
        QFETCH(QString, segundo);
        QFETCH(QString, comando);
        Janela j(visao);
        j.j().Pagtos()->Lista()->DefineSelected(0, true);
        j.excluiMostrado();
        Modais dialogos;
        const QString recibos = j.recibos();
        j.falsos.mensagens.mostradas.clear();
        QVERIFY(j.clica(comando));
        QCOMPARE(j.mensagens(), QStringList{comando == u"ID_Alterar" ? Excluido : ExcluidoAoPedir});
        QVERIFY2(dialogos.titulos.isEmpty(), qPrintable(dialogos.titulos.join(QLatin1Char('|'))));
        QVERIFY(!j.j().tela().Editando());
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(j.numero(), segundo);
        QCOMPARE(j.recibos(), recibos);
    }

    void reciboConfirmado_data() { Linhas(); }
    // Deleted on another PC while the receipt's dialog is open: confirming it prints nothing, spends
    // no number and says so.
    void reciboConfirmado() {
        QFETCH(QString, visao);
        QFETCH(QString, segundo);
        Janela j(visao);
        j.j().Pagtos()->Lista()->DefineSelected(0, true);
        const QString exclusao = j.exclusao();
        // The receipt's dialog confirmed after the delete; any window after it closed.
        Modais modais;
        modais.trata = [&](QWidget* w) {
            if (modais.titulos.size() > 1) {
                w->close();
                return;
            }
            j.dados.abre()->executa(exclusao);
            w->findChild<QPushButton*>(QStringLiteral("Botao0"))->click();
        };
        const QString recibos = j.recibos();
        j.falsos.mensagens.mostradas.clear();
        QVERIFY(j.clica("ID_ReciboPagto"));
        QCOMPARE(j.mensagens(), QStringList{ExcluidoAoPedir});
        QCOMPARE(modais.titulos, QStringList{QStringLiteral("Confirmar dados do Recibo")});
        QCOMPARE(j.numero(), segundo);
        QCOMPARE(j.recibos(), recibos);
    }
};

QTEST_MAIN(TstPagarOutroPC)
#include "tst_pagar_outro_pc.moc"
