// Checking and saving on the sales window: VerificaDados step by step with its messages, tabs and
// focus; the open payment line's code; the save road from "Incluir" to the document shown; the
// refusals that leave the screen in editing (customer, seller, delivery term, a locked database, a
// circular composition); another PC's number or change; messages only after the transaction;
// cancelling, which takes no number; and the two grid rules FoiQuitado and FoiEntregue.
#include "core/GravandoVenda.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ItensVendaUi.h"
#include "ui/ListaLinhas.h"
#include "ui/NovoCli.h"
#include "ui/PagtosVendaUi.h"
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTimer>

using comum::Moeda;
using vendas::RegProd;

namespace {

// The usual fixture, a product line with a slab made of mesh, and Bruno's order PED0001 with one
// slab reserved.
void Fixture(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Lajes', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono, PrecoCustoComPerda) VALUES (101, 'Laje H8', 6, 8, -1, 100, 0, 100, 100, 125000), "
              "(103, 'Tela Q92', 6, 8, 0, 100, 0, 100, 0, 20000)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 103, 2)");
    b.executa("UPDATE Venda SET Endereco = 'Rua A, 1', Cidade = 1, Estado = 'SP', ValorTotal = 400000 "
              "WHERE NumeroDocumento = 'PED0001'");
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor, CodigoUnidade, PrecoUnit, "
              "QdeComprada, QdeEntregue, QdeProduzida, Produzido, Entregue) "
              "SELECT Codigo, -1, 101, 6, 8, 40, 1, 0, 0, 0, 0 FROM Venda WHERE NumeroDocumento = 'PED0001'");
    b.executa("UPDATE Produtos SET Reservado = 1, Disponivel = 99 WHERE CodigoProduto = 101");
    b.executa("UPDATE Produtos SET Reservado = 2, Disponivel = 98 WHERE CodigoProduto = 103");
}

// Records the transaction depth at every message box: none may wait inside a transaction.
class MensagensVigiadas : public comum::teste::MensagensFalsas {
public:
    explicit MensagensVigiadas(comum::BancoDados& b) : banco_(b) {}
    QList<int> niveis;
    // When set, each box takes the focus from the field that has it and gives it back, as a real box
    // does, and is written down in the order the boxes open.
    QStringList* caixas = nullptr;
    QWidget* janela = nullptr;
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        niveis << banco_.nivelTransacao();
        if (!caixas) return MensagensFalsas::MsgBox(texto, estilo, titulo);
        *caixas << titulo;
        QPointer<QWidget> foco = janela ? janela->focusWidget() : QApplication::focusWidget();
        if (foco) {
            QFocusEvent sai(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(foco, &sai);
        }
        QCoreApplication::processEvents();
        const int resposta = MensagensFalsas::MsgBox(texto, estilo, titulo);
        if (foco) {
            QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(foco, &volta);
        }
        return resposta;
    }

private:
    comum::BancoDados& banco_;
};

// Every modal window that opens is written down by its title and cancelled.
class CancelaJanelas : public QObject {
public:
    explicit CancelaJanelas(QStringList& caixas) : caixas_(caixas) { qApp->installEventFilter(this); }
    ~CancelaJanelas() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::Show && w && w->isWindow() && w->isModal()) {
            caixas_ << w->windowTitle();
            QPointer<QWidget> janela = w;
            QTimer::singleShot(0, this, [janela] {
                if (!janela || !janela->isVisible()) return;
                if (auto* d = qobject_cast<vendas::NovoCli*>(janela.data()))
                    d->BotaoLinha(1)->click(); // "Cancelar"
                else
                    janela->close();
            });
        }
        return false;
    }

private:
    QStringList& caixas_;
};

// The window shown and active.
struct Cena {
    teste::JanelaVendas j{Fixture};
    vendas::VendForm& w = *j.janela;
    MensagensVigiadas mensagens{j.banco};
    comum::Mensagens* anteriores = nullptr;

    Cena() {
        anteriores = comum::servicos().mensagens;
        comum::servicos().mensagens = &mensagens;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    ~Cena() {
        // No leave check of a field may run while the window goes.
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
        comum::servicos().mensagens = anteriores;
    }
    vendas::RegistroVenda& r() const { return *w.registro(); }

    // Editing without going through Inserindo, for the checks that read the fields only.
    void edita() {
        comum::programa().EstaInserindo = true;
        w.Navegar(false);
        w.HabilitaModo(QStringLiteral("Inserir"));
    }
    // Every field the check reads filled in.
    void completa() {
        w.TextoC(0)->DefineTexto("31-08-2009");
        w.ComboCli()->DefineTexto("Ana Souza");
        w.TextoC(4)->DefineTexto("Rua das Flores, 10");
        w.ComboCidade()->DefineTexto("São Paulo");
        w.ComboEst()->DefineTexto("SP");
        w.Custo(4)->DefineValor(Moeda::deInteiro(80));
        w.ComboVendedor()->DefineTexto("Vera Vendas");
        w.DataValidade()->DefineTexto("30-09-2009");
    }
    // A new order with every field the check reads and one item saved.
    void pedidoComItem() {
        if (!w.ModoPedido) QVERIFY(j.clica("ID_Pedidos"));
        QVERIFY(j.clica("ID_Incluir"));
        completa();
        abreItem();
        w.BotaoProd(0)->click();
    }
    // A new order of one item, 80,00 in a down payment and two instalments at 30 and 60 days.
    void pedidoEmTresParcelas() {
        if (!w.ModoPedido) QVERIFY(j.clica("ID_Pedidos"));
        QVERIFY(j.clica("ID_Incluir"));
        completa();
        w.Pasta()->DefineAtual(1);
        w.FormaPagto(2)->setChecked(true);
        w.Dias(21)->DefineTexto("30");
        w.Dias(22)->DefineTexto("60");
        w.Entrada(2)->setChecked(true);
        abreItem();
        w.BotaoProd(0)->click(); // "Gravar Item"
    }
    // An item opened with "Novo Item" and filled in.
    void abreItem() {
        w.Pasta()->DefineAtual(2);
        w.BotaoProd(0)->click();
        w.Combo(0)->DefineTexto("Produto");
        w.Combo(1)->DefineTexto("Lajes");
        w.Combo(2)->DefineTexto("Laje H8");
        w.UnidProd()->DefineTexto("m2");
        w.QdeProd()->DefineValor(2.0);
        w.Custo(0)->DefineValor(Moeda::deInteiro(40));
    }
    void abreLancto(const QString& vencto, const QString& valor, const QString& cheque = {},
                    const QString& banco = {}) {
        w.Pasta()->DefineAtual(3);
        w.BotaoLista(0)->click();
        w.TextoV(0)->DefineTexto(vencto);
        w.TextoV(1)->DefineTexto(QString());
        w.TextoV(3)->DefineTexto(cheque);
        w.ComboBanco()->DefineTexto(banco);
        w.VrPagto()->DefineTexto(valor);
    }
    QString foco() const {
        for (QWidget* c = QApplication::focusWidget(); c; c = c->parentWidget())
            if (!c->objectName().isEmpty()) return c->objectName();
        return {};
    }
    QStringList titulos() const {
        QStringList t;
        for (const auto& m : mensagens.mostradas)
            t << m.titulo;
        return t;
    }
    // Every row of a table, for "nothing written".
    QString tabela(const char* t) const {
        QStringList linhas;
        QSqlQuery q = j.banco.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            linhas << v.join('|');
        }
        return QLatin1String(t) + QLatin1Char(':') + linhas.join('\n');
    }
    int conta(const char* sql) const { return j.banco.valor(QString::fromUtf8(sql)).toInt(); }
    QString texto(const char* sql) const { return j.banco.valor(QString::fromUtf8(sql)).toString(); }
};

const QString FaltaDados = QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\r"
                                          "cancelar a operação.");

} // namespace

class TstRegistroGravacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // VerificaDados stops at the first gap: its message, the tab shown and the field focused.
    void verificaDados_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QString>("titulo"); // empty: the check passes
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("foco"); // empty: unchanged
        // A date box holding no date: the common date message, before every other check.
        QTest::newRow("data inválida") << 0 << false << "Data inválida"
                                       << "\"31-02-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa."
                                       << 0 << "TextoC0";
        QTest::newRow("data em branco, vista de outra aba") << 16 << false << "Data inválida"
                                                            << "Data do documento não válida.\r" << 0 << "TextoC0";
        QTest::newRow("sem cliente nem endereço: só o cliente")
            << 1 << false << "Sem nome do cliente"
            << "Nome do Cliente em branco.\rÉ necessário preenchê-lo.\r" << 0 << "ComboCli";
        QTest::newRow("endereço de brancos")
            << 2 << false << "Sem endereço da obra"
            << "Endereço da obra em branco.\rÉ necessário preenchê-lo.\r" << 0 << "TextoC4";
        QTest::newRow("sem cidade") << 3 << false << "Sem cidade da obra"
                                    << "Cidade da obra em branco.\rÉ necessário preenchê-lo.\r" << 0 << "ComboCidade";
        QTest::newRow("sem estado") << 4 << false << "Sem estado da obra"
                                    << "Estado em que fica a obra em branco.\rÉ necessário preenchê-lo.\r" << 0
                                    << "ComboEst";
        QTest::newRow("total vazio") << 5 << false << "Valor incorreto"
                                     << "O valor do documento está incorreto.\r" << 2 << "BotaoProd0";
        QTest::newRow("total zero passa") << 6 << false << ""
                                          << "" << 1 << "";
        QTest::newRow("item aberto e completo")
            << 7 << false << "Teclar Gravar ou Cancelar?"
            << "Tem que teclar o botão Gravar Item\rou Cancelar, para prosseguir." << 2 << "";
        QTest::newRow("item aberto sem quantidade")
            << 8 << false << "Preencher Campo ou Cancelar" << FaltaDados << 2 << "QdeProd";
        QTest::newRow("item aberto, parcela com vencimento que não é data")
            << 9 << false << "Data inválida"
            << "\"xx\" não é uma data válida. Digite a data no formato dd-mm-aaaa." << 3 << "TextoV0";
        QTest::newRow("parcela só com vencimento e valor") << 10 << false << "Gravar ou Cancelar?"
                                                           << "Teclar Gravar ou Cancelar\rneste formulário!" << 3 << "";
        QTest::newRow("parcela com vencimento inválido")
            << 11 << false << "Data inválida"
            << "\"31-09-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa." << 3 << "TextoV0";
        QTest::newRow("parcela com cheque sem banco") << 12 << false << "Gravar ou Cancelar?"
                                                      << "Teclar Gravar ou Cancelar\rneste formulário!" << 3 << "";
        QTest::newRow("parcela sem valor")
            << 13 << false << "Preencher Campo ou Cancelar" << FaltaDados << 3 << "VrPagto";
        QTest::newRow("sem vendedor") << 14 << false << "Sem nome do Vendedor"
                                      << "Nome do Vendedor em branco.\rÉ necessário preenchê-lo.\r" << 3
                                      << "ComboVendedor";
        QTest::newRow("orçamento sem validade") << 15 << false << "Data inválida"
                                                << "Data de validade não válida.\r" << 3 << "DataValidade";
        QTest::newRow("pedido sem validade passa") << 15 << true << ""
                                                   << "" << 1 << "";
    }
    void verificaDados() {
        QFETCH(int, caso);
        QFETCH(bool, pedido);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(int, aba);
        QFETCH(QString, foco);
        Cena c;
        if (c.w.ModoPedido != pedido) QVERIFY(c.j.clica(pedido ? "ID_Pedidos" : "ID_Orcamentos"));
        c.edita();
        c.completa();
        switch (caso) {
        case 0:
            c.w.TextoC(0)->DefineTexto("31-02-2009");
            break;
        case 1:
            c.w.ComboCli()->DefineTexto("  ");
            c.w.TextoC(4)->DefineTexto(QString());
            break;
        case 2:
            c.w.TextoC(4)->DefineTexto("   ");
            break;
        case 3:
            c.w.ComboCidade()->DefineTexto(QString());
            break;
        case 4:
            c.w.ComboEst()->DefineTexto(QString());
            break;
        case 5:
            c.w.Custo(4)->Limpa();
            break;
        case 6:
            c.w.Custo(4)->DefineValor(Moeda());
            break;
        case 7:
            c.abreItem();
            break;
        case 8:
            c.abreItem();
            c.w.QdeProd()->Limpa();
            break;
        case 9:
            c.abreLancto("xx", "");
            c.abreItem();
            c.w.ComboVendedor()->DefineTexto(QString());
            break;
        case 10:
            c.abreLancto("10-09-2009", "80");
            break;
        case 11:
            c.abreLancto("31-09-2009", "80");
            break;
        case 12:
            c.abreLancto("10-09-2009", "80", "1520");
            break;
        case 13:
            c.abreLancto("10-09-2009", "", "1520", "Conta");
            break;
        case 14:
            c.w.ComboVendedor()->DefineTexto(QString());
            break;
        case 15:
            c.w.DataValidade()->DefineTexto(QString());
            break;
        case 16:
            c.w.TextoC(0)->DefineTexto(QString());
            break;
        }
        // The user is in the open item or line, else on the payment tab.
        if (c.r().itens().Aberto()) {
            c.w.Pasta()->DefineAtual(2);
            c.w.Custo(0)->setFocus();
        } else if (c.r().pagtos().Aberto()) {
            c.w.Pasta()->DefineAtual(3);
            c.w.TextoV(3)->editor()->setFocus();
        } else {
            c.w.Pasta()->DefineAtual(1);
            c.w.TaxaDoJuro()->editor()->setFocus();
        }
        const QString focoAntes = c.foco();
        const QString vencimento = c.w.TextoV(0)->Texto();
        c.mensagens.mostradas.clear();
        const bool ok = c.r().VerificaDados();
        QCOMPARE(ok, titulo.isEmpty());
        QCOMPARE(c.r().DadosCorretos, ok);
        if (ok) {
            QVERIFY(c.mensagens.mostradas.isEmpty());
        } else {
            // Focused with no value, the value field gives its own warning after the refusal.
            QStringList esperados{titulo};
            if (foco == "VrPagto") esperados << QStringLiteral("Soma supera Valor Total");
            QCOMPARE(c.titulos(), esperados);
            QCOMPARE(c.mensagens.mostradas[0].texto, texto);
            // The common date message (it quotes the text) warns; the others inform.
            QCOMPARE(c.mensagens.mostradas[0].estilo, texto.startsWith(QLatin1Char('"'))
                                                          ? int(comum::vb::Exclamation)
                                                          : comum::vb::OKOnly | comum::vb::Information);
        }
        QCOMPARE(c.w.Pasta()->Atual(), aba);
        QCOMPARE(c.foco(), foco.isEmpty() ? focoAntes : foco);
        QVERIFY(comum::programa().Editando());
        // The check wrote nothing into the line being typed.
        if (foco != "TextoV0") QCOMPARE(c.w.TextoV(0)->Texto(), vencimento);
    }

    // The open payment line's code, in the order of its tests.
    void podeGravarLancto_data() {
        QTest::addColumn<QStringList>("campos"); // due date, payment date, cheque, bank, value
        QTest::addColumn<int>("codigo");
        QTest::newRow("vencimento vazio") << QStringList{"", "", "1", "Conta", "10"} << 0;
        QTest::newRow("nada além de vencimento e valor") << QStringList{"10-09-2009", "", "", "", "10"} << 1;
        QTest::newRow("nem o valor olha") << QStringList{"10-09-2009", " ", " ", "", ""} << 1;
        QTest::newRow("pago, sem valor") << QStringList{"10-09-2009", "10-09-2009", "", "", ""} << 2;
        QTest::newRow("banco sem cheque") << QStringList{"10-09-2009", "", "", "Conta", "10"} << 3;
        QTest::newRow("cheque sem banco") << QStringList{"10-09-2009", "", "1520", "", "10"} << 4;
        QTest::newRow("completa") << QStringList{"10-09-2009", "", "1520", "Conta", "10"} << -1;
        QTest::newRow("paga em dinheiro") << QStringList{"10-09-2009", "10-09-2009", "", "", "10"} << -1;
    }
    void podeGravarLancto() {
        QFETCH(QStringList, campos);
        QFETCH(int, codigo);
        Cena c;
        c.edita();
        c.w.TextoV(0)->DefineTexto(campos[0]);
        c.w.TextoV(1)->DefineTexto(campos[1]);
        c.w.TextoV(3)->DefineTexto(campos[2]);
        c.w.ComboBanco()->DefineTexto(campos[3]);
        if (campos[4].isEmpty())
            c.w.VrPagto()->Limpa();
        else
            c.w.VrPagto()->DefineTexto(campos[4]);
        QCOMPARE(c.r().PodeGravarLancto(), codigo);
    }

    // The road: "Incluir", the fields, an item through its editor, a paid instalment, "Gravar".
    // The order is written with its numbers, its city, the chosen plan and its stock; the screen
    // browses it; the messages come after the transaction.
    void gravaNovoPedido() {
        Cena c;
        if (!c.w.ModoPedido) QVERIFY(c.j.clica("ID_Pedidos"));
        const int antes = c.w.TotalRegistros;
        QVERIFY(c.j.clica("ID_Incluir"));
        QVERIFY(comum::programa().EstaInserindo);
        c.completa();
        c.w.ComboCidade()->DefineTexto("  Jundiaí ");
        c.w.TextoC(8)->DefineTexto("20");
        c.w.OpcaoEntrega(2)->setChecked(true);
        c.w.Pasta()->DefineAtual(1);
        c.w.FormaPagto(2)->setChecked(true);
        c.w.Dias(21)->DefineTexto("30");
        c.w.Dias(22)->DefineTexto("60");
        c.w.Entrada(2)->setChecked(true);
        c.abreItem();
        c.w.BotaoProd(0)->click(); // "Gravar Item"
        QVERIFY(!c.r().itens().Aberto());
        QCOMPARE(c.r().VetorProd.UBound(), 1);
        QVERIFY(c.r().VetorPagto.UBound() >= 1);
        c.r().VetorPagto[1].DataPagto = "31-08-2009";
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));

        QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
        QCOMPARE(c.conta("SELECT COUNT(*) FROM Venda WHERE NumeroDocumento = 'PAA0001' AND NumeroDocOrigem = "
                         "'OAA0001' AND Venda <> 0"),
                 1);
        QCOMPARE(c.texto("SELECT UltimoPedido || UltimoOrcamento FROM DadosEmpresa"), "PAA0001OAA0001");
        const qint64 codigo =
            c.j.banco.valor("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PAA0001'").toLongLong();
        QCOMPARE(c.w.CodigoAtual, codigo);
        QCOMPARE(c.w.ClienteAtual, "Ana Souza");
        QCOMPARE(c.r().NumeroAtual, "PAA0001");
        QCOMPARE(c.texto("SELECT Nome FROM Cidades WHERE Codigo = (SELECT Cidade FROM Venda WHERE NumeroDocumento = "
                         "'PAA0001')"),
                 "Jundiaí");
        QVERIFY(c.w.ComboCidade()->Procura("Jundiaí") >= 1);
        QCOMPARE(c.texto("SELECT TempoEntrega || '/' || LocalEntrega || '/' || Entrada || '/' || Parcela1 || '/' || "
                         "Parcela2 || '/' || Parcela3 FROM Venda WHERE NumeroDocumento = 'PAA0001'"),
                 "20/2/-1/30/60/0");
        QCOMPARE(Moeda::doBanco(c.j.banco.valor("SELECT ValorTotal FROM Venda WHERE NumeroDocumento = 'PAA0001'")),
                 Moeda::deInteiro(80));
        QCOMPARE(c.conta("SELECT COUNT(*) FROM Ordalim WHERE Entrada <> 0"), 1);
        QCOMPARE(c.j.banco.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 103").toDouble(), 6.0);
        // Browsing on it, counted.
        QCOMPARE(c.w.TotalRegistros, antes + 1);
        QVERIFY(c.w.NavegacaoVisivel());
        QCOMPARE(c.j.status(1), "Barra de Informações - Pressione <F1> para ajuda");
        QVERIFY(c.j.habilitada("ID_Incluir"));
        QVERIFY(!c.j.habilitada("ID_Gravar"));
        QCOMPARE(c.w.ComboCli()->Texto().isEmpty() ? c.w.TextoC(2)->Texto() : c.w.ComboCli()->Texto(), "Ana Souza");
        QVERIFY(c.w.NumeroDocumento()->Texto().contains("0001"));
        QVERIFY(!c.w.NovoItem && !c.w.NovoLancamento);
        QCOMPARE(c.titulos(), QStringList{});
        for (int n : c.mensagens.niveis)
            QCOMPARE(n, 0);

        // Altered at once and saved again: the screen shown after the save is the stored one, so
        // it is not taken for another PC's change, and untouched lines and items stay as they are.
        const QString itens = c.tabela("VendaProdutos"), pagtos = c.tabela("VendaPagamentos");
        const QString caixa = c.tabela("Ordalim"), estoque = c.tabela("Produtos");
        QVERIFY(c.j.clica("ID_Alterar"));
        // Typed: a pasted tab is stored as a blank, and Tab leaves the box.
        QPlainTextEdit* descricao = c.w.Descricao();
        descricao->setFocus();
        QTest::qWait(10);
        descricao->selectAll();
        QTest::keyClicks(descricao, "Entregar");
        QApplication::clipboard()->setText("\tpela manhã");
        descricao->paste();
        QTest::keyClick(descricao, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != descricao);
        QCOMPARE(descricao->toPlainText(), "Entregar pela manhã");
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
        QCOMPARE(c.titulos(), QStringList{});
        QCOMPARE(c.texto("SELECT Historico FROM Venda WHERE NumeroDocumento = 'PAA0001'"), "Entregar pela manhã");
        QCOMPARE(c.tabela("VendaProdutos"), itens);
        QCOMPARE(c.tabela("VendaPagamentos"), pagtos);
        QCOMPARE(c.tabela("Ordalim"), caixa);
        QCOMPARE(c.tabela("Produtos"), estoque);
        QCOMPARE(c.w.TotalRegistros, antes + 1);
    }

    // The number shown was taken by another PC meanwhile: saved under the next, and told so.
    void numeroUsadoEmOutroPC() {
        Cena c;
        if (c.w.ModoPedido) QVERIFY(c.j.clica("ID_Orcamentos"));
        QVERIFY(c.j.clica("ID_Incluir"));
        QCOMPARE(c.r().NumeroAtual, "OAA0001");
        c.completa();
        // An item, so the schedule the total built is the document's own.
        c.abreItem();
        c.w.BotaoProd(0)->click();
        c.j.banco.executa("UPDATE DadosEmpresa SET UltimoOrcamento = 'OAA0001'");
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(c.titulos(), QStringList{"Número do documento"});
        QCOMPARE(c.mensagens.ultima().texto, "O número OAA-0001 foi usado em outro computador.\rEste documento foi "
                                             "gravado com o número OAA-0002.");
        QCOMPARE(c.mensagens.niveis, QList<int>{0});
        QCOMPARE(c.r().NumeroAtual, "OAA0002");
        QCOMPARE(c.conta("SELECT COUNT(*) FROM Venda WHERE NumeroDocumento = 'OAA0002'"), 1);
    }

    // Freight or discount typed on an order with paid instalments: every key reaches the field. With
    // an unpaid line left, the unpaid lines take the new total and nothing is said. With every line
    // paid the lines cannot follow: the notice comes once, when the value is complete (the field
    // left), never while typing (a box then would take the keys that follow), and the save is refused
    // with the difference named, the typed value kept in its field.
    void valorComParcelaPaga_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("sai");        // the field left before the save
        QTest::addColumn<bool>("todasPagas"); // every line paid, none free to take the change
        QTest::addColumn<QString>("digitado");
        QTest::newRow("freight, a free line takes it") << "Frete" << true << false << "100";
        QTest::newRow("discount, a free line takes it") << "Custo3" << false << false << "10";
        QTest::newRow("freight, all paid, left") << "Frete" << true << true << "100";
        QTest::newRow("freight, all paid, saved while typing") << "Frete" << false << true << "100";
        QTest::newRow("discount, all paid, left") << "Custo3" << true << true << "100";
        QTest::newRow("discount, all paid, saved while typing") << "Custo3" << false << true << "100";
    }
    void valorComParcelaPaga() {
        QFETCH(QString, campo);
        QFETCH(bool, sai);
        QFETCH(bool, todasPagas);
        QFETCH(QString, digitado);
        const Moeda tipo = Moeda::deInteiro(digitado.toInt());
        const QString aviso = QStringLiteral(
            "Este documento tem parcelas pagas.\rAs parcelas não foram recalculadas; ajuste-as manualmente.");
        Cena c;
        c.pedidoEmTresParcelas();
        QVERIFY(c.w.Lista()->ListCount() >= 2);
        // The down payment paid (every line, in the all-paid rows), through the payment editor.
        c.w.Pasta()->DefineAtual(3);
        const int pagas = todasPagas ? c.w.Lista()->ListCount() : 1;
        for (int i = 0; i < pagas; ++i) {
            c.w.Lista()->DefineListIndex(i);
            c.w.BotaoLista(1)->click();
            c.w.TextoV(1)->DefineTexto("31-08-2009");
            c.w.BotaoLista(0)->click();
        }
        const QStringList linhas = c.r().pagtos().editor().Linhas();
        QCOMPARE(linhas.size(), c.w.Lista()->ListCount());
        for (int i = 0; i < pagas; ++i)
            QCOMPARE(linhas.at(i).section('\t', 1, 1), "31-08-2009");
        c.mensagens.mostradas.clear();

        c.w.Pasta()->DefineAtual(2);
        comum::CampoNumero* valor = campo == u"Frete" ? c.w.Frete() : c.w.Custo(3);
        comum::CampoNumero* outro = valor == c.w.Frete() ? c.w.Custo(3) : c.w.Frete();
        valor->setFocus();
        QVERIFY(valor->hasFocus());
        QTest::keyClicks(valor, digitado);
        QCOMPARE(c.mensagens.textos(), QStringList{});
        QCOMPARE(valor->ValorMoeda(), tipo);
        const QStringList avisoAoSair = todasPagas && sai ? QStringList{aviso} : QStringList{};
        if (sai) {
            QTest::keyClick(valor, Qt::Key_Tab);
            QTest::qWait(10);
            QCOMPARE(c.mensagens.textos(), avisoAoSair);
            if (todasPagas) QCOMPARE(c.mensagens.ultima().titulo, "Parcelas pagas");
            // Once in the edit: the other value typed and left says nothing more.
            outro->setFocus();
            QTest::keyClicks(outro, "5");
            QTest::keyClick(outro, Qt::Key_Tab);
            QTest::qWait(10);
            QCOMPARE(c.mensagens.textos(), avisoAoSair);
        }
        const QStringList depois = c.r().pagtos().editor().Linhas();
        for (int i = 0; i < pagas; ++i)
            QCOMPARE(depois.at(i), linhas.at(i)); // the paid lines with their payments
        if (todasPagas) QCOMPARE(depois, linhas);
        const Moeda totalNaTela = c.w.Custo(4)->ValorMoeda();
        QVERIFY(c.j.clica("ID_Gravar"));
        const char* coluna = campo == u"Frete" ? "Frete" : "Desconto";
        if (todasPagas) {
            // Refused, the difference named; the typed value waits in its field.
            QVERIFY(comum::programa().Editando());
            QCOMPARE(c.mensagens.textos().size(), avisoAoSair.size() + 1);
            QCOMPARE(c.mensagens.ultima().titulo, "Parcelas não conferem");
            QVERIFY2(c.mensagens.ultima().texto.startsWith("A soma das parcelas ("),
                     qPrintable(c.mensagens.ultima().texto));
            QCOMPARE(valor->ValorMoeda(), tipo);
            QCOMPARE(c.conta("SELECT COUNT(*) FROM Venda WHERE NumeroDocumento = 'PAA0001'"), 0);
            return;
        }
        QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
        QCOMPARE(c.mensagens.textos(), QStringList{});
        QCOMPARE(Moeda::doBanco(c.j.banco.valor(
                     QStringLiteral("SELECT %1 FROM Venda WHERE NumeroDocumento = 'PAA0001'").arg(coluna))),
                 tipo);
        QCOMPARE(c.conta("SELECT COUNT(*) FROM VendaPagamentos WHERE DataPagto IS NOT NULL AND Codigo = "
                         "(SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PAA0001')"),
                 1);
        // The schedule adds up to the total shown.
        QCOMPARE(Moeda::doBanco(c.j.banco.valor("SELECT SUM(ValorPagto) FROM VendaPagamentos WHERE Codigo = "
                                                "(SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PAA0001')")),
                 vendas::ValorMostrado(totalNaTela));
    }

    // While editing, Tab goes from field to field the user sees: from the date to the customer list,
    // from the address to the city list and from there to the state list, never into the plain boxes
    // the lists lie over, so what is typed after a Tab lands where the user looks.
    void tabPelosCamposVistos_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("date to customer") << "TextoC0"
                                          << "ComboCli"
                                          << "Ab";
        QTest::newRow("site district to city") << "TextoC5"
                                               << "ComboCidade"
                                               << "Ab";
        QTest::newRow("city to state") << "ComboCidade"
                                       << "ComboEst"
                                       << "SP";
    }
    void tabPelosCamposVistos() {
        QFETCH(QString, de);
        QFETCH(QString, para);
        QFETCH(QString, digitado);
        Cena c;
        QVERIFY(c.j.clica("ID_Incluir"));
        auto* origem = c.w.findChild<comum::CaixaEntrada*>(de);
        auto* destino = c.w.findChild<comum::CaixaEntrada*>(para);
        QVERIFY(origem && destino);
        origem->setFocus();
        QTest::qWait(10);
        if (de == u"TextoC0") QTest::keyClicks(origem->editor(), "191226");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(10);
        QCOMPARE(QApplication::focusWidget(), destino->editor());
        QTest::keyClicks(QApplication::focusWidget(), digitado);
        QVERIFY2(destino->Texto().startsWith(digitado), qPrintable(destino->Texto()));
    }

    // One box at a time: a name that matches no one opens the quick entry; cancelled, the save's
    // refusal comes alone (the focus it takes from the box is no leaving of the user's), and another
    // name typed and left opens the quick entry again, once.
    void umaCaixaPorVez_data() {
        QTest::addColumn<int>("tipo"); // 0 customer, 2 seller
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("seller") << 2 << "Inserir Vendedor"
                                << "Vendedor não cadastrado";
        QTest::newRow("customer") << 0 << "Inserir Cliente"
                                  << "Cliente não cadastrado";
    }
    void umaCaixaPorVez() {
        QFETCH(int, tipo);
        QFETCH(QString, entrada);
        QFETCH(QString, recusa);
        Cena c;
        c.pedidoComItem();
        const QString venda = c.tabela("Venda"), pessoas = c.tabela("Clientes");
        QStringList caixas;
        c.mensagens.caixas = &caixas;
        c.mensagens.janela = &c.w;
        CancelaJanelas cancela(caixas);
        comum::CaixaEntrada* nome = tipo == 0 ? c.w.ComboCli() : c.w.ComboVendedor();
        c.w.Pasta()->DefineAtual(tipo == 0 ? 0 : 3);
        nome->setFocus();
        nome->DefineTexto("Ninguém Assim");
        QTest::keyClick(nome->editor(), Qt::Key_Tab);
        QTRY_COMPARE(caixas, QStringList{entrada});
        QTRY_COMPARE(c.w.focusWidget(), nome->editor());

        QVERIFY(c.j.clica("ID_Gravar"));
        QTest::qWait(20);
        QCOMPARE(caixas, (QStringList{entrada, recusa}));
        QVERIFY(comum::programa().Editando());
        QCOMPARE(nome->Texto(), "Ninguém Assim");
        QCOMPARE(c.tabela("Venda"), venda);
        QCOMPARE(c.tabela("Clientes"), pessoas);

        // Another name, left by the user: its own check, once.
        nome->DefineTexto("Outro Alguém");
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(nome->editor(), &sai);
        QTRY_COMPARE(caixas, (QStringList{entrada, recusa, entrada}));
        QTest::qWait(20);
        QCOMPARE(caixas.size(), 3);
        QCOMPARE(c.tabela("Clientes"), pessoas);
    }

    // Refusals before anything is written: the message, the tab and field, still editing, and the
    // database as it was.
    void recusas_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("foco");
        QTest::newRow("cliente não cadastrado") << 0 << "Cliente não cadastrado"
                                                << "O cliente digitado não está cadastrado." << 0 << "ComboCli";
        QTest::newRow("vendedor não cadastrado") << 1 << "Vendedor não cadastrado"
                                                 << "O vendedor digitado não está cadastrado." << 3 << "ComboVendedor";
        QTest::newRow("prazo de entrega") << 2 << "Prazo de entrega"
                                          << "O prazo de entrega deve ser de 0 a 32767 dias." << 0 << "TextoC8";
        QTest::newRow("banco ocupado") << 3 << "Tratamento de Erros"
                                       << "" << 1 << "";
        QTest::newRow("composição circular") << 4 << "Composição circular"
                                             << "" << 1 << "";
    }
    void recusas() {
        QFETCH(int, caso);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(int, aba);
        QFETCH(QString, foco);
        Cena c;
        c.pedidoComItem();
        std::unique_ptr<comum::BancoDados> outro;
        switch (caso) {
        case 0:
            c.w.ComboCli()->DefineTexto("Cliente Novo");
            break;
        case 1:
            c.w.ComboVendedor()->DefineTexto("Ana Souza");
            break;
        case 2:
            c.w.TextoC(8)->DefineTexto("40000");
            break;
        case 3:
            outro = c.j.dados.abre();
            outro->executa("BEGIN IMMEDIATE");
            c.j.banco.defineTempoEspera(50);
            break;
        case 4:
            c.j.banco.executa(
                "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (103, 101, 1)");
            c.j.banco.executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 103");
            break;
        }
        c.w.Pasta()->DefineAtual(1);
        QStringList antes;
        for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos", "Ordalim", "Cidades", "DadosEmpresa",
                              "Produtos", "NivelCategoria3", "NivelCategoria4"})
            antes << c.tabela(t);
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        if (outro) {
            outro->executa("ROLLBACK");
            c.j.banco.defineTempoEspera(comum::BancoDados::EsperaPadrao);
        }
        QCOMPARE(c.titulos(), QStringList{titulo});
        if (!texto.isEmpty()) QCOMPARE(c.mensagens.ultima().texto, texto);
        QCOMPARE(c.mensagens.niveis, QList<int>{0});
        QVERIFY(comum::programa().EstaInserindo);
        // The status bar still tells the state the document is in.
        QCOMPARE(c.j.status(1), QStringLiteral("Inserindo novo registro"));
        QCOMPARE(c.w.Pasta()->Atual(), aba);
        if (!foco.isEmpty()) QCOMPARE(c.foco(), foco);
        QStringList depois;
        for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos", "Ordalim", "Cidades", "DadosEmpresa",
                              "Produtos", "NivelCategoria3", "NivelCategoria4"})
            depois << c.tabela(t);
        QCOMPARE(depois, antes);
        // Nothing typed is lost: corrected, it saves; else the edit is abandoned.
        if (caso == 0) {
            c.w.ComboCli()->DefineTexto("Ana Souza");
            c.mensagens.mostradas.clear();
            QVERIFY(c.j.clica("ID_Gravar"));
            QVERIFY(!comum::programa().Editando());
            QCOMPARE(c.conta("SELECT COUNT(*) FROM Venda"), 6);
            QCOMPARE(c.conta("SELECT COUNT(*) FROM VendaProdutos"), 2);
        } else {
            QVERIFY(c.j.clica("ID_Cancelar"));
            QVERIFY(!comum::programa().Editando());
            QCOMPARE(c.conta("SELECT COUNT(*) FROM Venda"), 5);
        }
    }

    // After a save every money box reads with its thousands point, the one the focus fell into as
    // the edit's boxes locked included (a box the clerk cannot type in is never shown as typed).
    void valoresDepoisDaGravacao() {
        Cena c;
        if (!c.w.ModoPedido) QVERIFY(c.j.clica("ID_Pedidos"));
        QVERIFY(c.j.clica("ID_Incluir"));
        c.completa();
        c.abreItem();
        c.w.QdeProd()->DefineValor(1.0);
        c.w.Custo(0)->DefineValor(Moeda::deCentavos(17098881));
        c.w.BotaoProd(0)->click();
        c.w.Pasta()->DefineAtual(3);
        c.w.BotaoLista(0)->setFocus();
        QTest::qWait(10);
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
        const QString total = QStringLiteral("170.988,81");
        for (comum::CampoNumero* n : {c.w.Custo(2), c.w.Custo(4), c.w.Custo(5)}) {
            if (n->hasFocus() && !n->isReadOnly()) continue;
            QCOMPARE(n->Texto(), total);
        }
        // Entered by the clerk, the read-only total still reads as it is shown.
        c.w.Custo(5)->setFocus();
        QTest::qWait(10);
        QCOMPARE(c.w.Custo(5)->Texto(), total);
    }

    // A refused save of an alteration leaves the document in Alterar, and the status bar says so.
    void recusaNaAlteracao_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("cliente não cadastrado") << 0;
        QTest::newRow("prazo de entrega") << 2;
    }
    void recusaNaAlteracao() {
        QFETCH(int, caso);
        Cena c;
        QVERIFY(c.j.clica("ID_Alterar"));
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(c.j.status(1), QStringLiteral("Alterando Registro"));
        if (caso == 0)
            c.w.ComboCli()->DefineTexto("Cliente Novo");
        else
            c.w.TextoC(8)->DefineTexto("40000");
        c.mensagens.mostradas.clear();
        // Pressed as the clerk does: the pointer rests on the tool, which shows its hint, and leaves it.
        Q_EMIT c.j.menu().entrou(QStringLiteral("ID_Gravar"), c.j.menu().TextoStatus(QStringLiteral("ID_Gravar")));
        QVERIFY(c.j.clica("ID_Gravar"));
        Q_EMIT c.j.menu().saiu(QStringLiteral("ID_Gravar"));
        QCOMPARE(c.titulos().size(), 1);
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(c.j.status(1), QStringLiteral("Alterando Registro"));
        QVERIFY(c.j.clica("ID_Cancelar"));
    }

    // Every line paid, then the total rises: the schedule cannot follow it, and the save says by how
    // much the lines fall short and writes nothing; a line typed by hand for the rest lets it go.
    void parcelasQueNaoSomam() {
        Cena c;
        if (!c.w.ModoPedido) QVERIFY(c.j.clica("ID_Pedidos"));
        QVERIFY(c.j.clica("ID_Incluir"));
        c.completa();
        c.w.Pasta()->DefineAtual(1);
        c.w.FormaPagto(2)->setChecked(true);
        c.w.Dias(21)->DefineTexto("30");
        c.w.Entrada(2)->setChecked(false);
        c.abreItem();
        c.w.BotaoProd(0)->click(); // "Gravar Item": 2 × 40,00
        QVERIFY(c.w.Lista()->ListCount() >= 1);
        c.w.Pasta()->DefineAtual(3);
        for (int i = 0; i < c.w.Lista()->ListCount(); ++i) {
            c.w.Lista()->DefineListIndex(i);
            c.r().MostrarPagto(i);
            c.w.BotaoLista(1)->click(); // "Alterar Lancto"
            c.w.TextoV(1)->DefineTexto("31-08-2009");
            c.w.BotaoLista(0)->click(); // "Gravar Lancto"
            QVERIFY(!c.r().pagtos().Aberto());
        }
        const Moeda pago = c.r().VetorPagto.Soma();
        c.mensagens.mostradas.clear();
        c.w.Pasta()->DefineAtual(2);
        c.w.ListaProd()->DefineListIndex(0);
        c.w.BotaoProd(1)->click(); // "Alterar Item"
        c.w.QdeProd()->DefineValor(3.0);
        c.w.BotaoProd(0)->click(); // a third slab: 40,00 more
        QCOMPARE(c.titulos(), QStringList{"Parcelas pagas"});
        QVERIFY(c.r().pagtos().Desatualizadas());
        const Moeda total = c.w.Custo(4)->ValorMoeda();
        QVERIFY(total > pago);

        const QString vendas = c.tabela("Venda");
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QCOMPARE(c.titulos(), QStringList{"Parcelas não conferem"});
        QCOMPARE(c.mensagens.ultima().texto, vendas::TextoPagtosNaoSomam(pago, total));
        QVERIFY(c.mensagens.ultima().texto.contains(
            "faltam " + comum::Format(vendas::ValorMostrado(total) - pago, QStringLiteral("##,##0.00"))));
        for (int n : c.mensagens.niveis)
            QCOMPARE(n, 0);
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(c.w.Pasta()->Atual(), 3);
        QCOMPARE(c.tabela("Venda"), vendas);

        c.abreLancto("30-09-2009", comum::Format(vendas::ValorMostrado(total) - pago, QStringLiteral("##,##0.00")));
        c.w.BotaoLista(0)->click();
        QVERIFY(!c.r().pagtos().Desatualizadas());
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
    }

    // A line typed by hand is the clerk's, but a schedule that misses the total shown is never
    // saved: above or below it the save is refused on the schedule, the focus on its first button,
    // nothing written; typed to the total, it saves as typed.
    void parcelaDigitadaQueNaoSoma_data() {
        QTest::addColumn<qint64>("mais"); // cents added by hand to the first line
        QTest::addColumn<QString>("lacuna");
        QTest::newRow("typed above") << qint64(1416) << "sobram 14,16";
        QTest::newRow("typed below") << qint64(-2000) << "faltam 20,00";
        QTest::newRow("a cent over") << qint64(1) << "sobram 0,01";
    }
    void parcelaDigitadaQueNaoSoma() {
        QFETCH(qint64, mais);
        QFETCH(QString, lacuna);
        Cena c;
        c.pedidoEmTresParcelas();
        QVERIFY(c.w.Lista()->ListCount() >= 2);
        const Moeda total = c.w.Custo(4)->ValorMoeda();
        QCOMPARE(c.r().VetorPagto.Soma(), vendas::ValorMostrado(total));

        // The first line typed anew, by hand.
        c.w.Pasta()->DefineAtual(3);
        c.w.Lista()->DefineListIndex(0);
        c.r().MostrarPagto(0);
        c.w.BotaoLista(1)->click(); // "Alterar Lancto"
        const Moeda primeira = c.w.VrPagto()->ValorMoeda();
        c.w.VrPagto()->DefineValor(primeira + Moeda::deCentavos(mais));
        c.w.BotaoLista(0)->click(); // "Gravar Lancto"
        QVERIFY(!c.r().pagtos().Aberto());
        QVERIFY(!c.r().pagtos().Desatualizadas());
        const Moeda soma = c.r().VetorPagto.Soma();
        QCOMPARE(soma, vendas::ValorMostrado(total) + Moeda::deCentavos(mais));

        QStringList antes;
        for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos", "Ordalim", "DadosEmpresa", "Produtos"})
            antes << c.tabela(t);
        c.w.Pasta()->DefineAtual(0);
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QCOMPARE(c.titulos(), QStringList{"Parcelas não conferem"});
        QCOMPARE(c.mensagens.ultima().texto, vendas::TextoPagtosNaoSomam(soma, total));
        QVERIFY2(c.mensagens.ultima().texto.contains(lacuna), qPrintable(c.mensagens.ultima().texto));
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(c.w.Pasta()->Atual(), 3);
        QCOMPARE(c.foco(), "BotaoLista0");
        QStringList depois;
        for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos", "Ordalim", "DadosEmpresa", "Produtos"})
            depois << c.tabela(t);
        QCOMPARE(depois, antes);

        // The second line typed to take the difference: saved as typed.
        c.w.Lista()->DefineListIndex(1);
        c.r().MostrarPagto(1);
        c.w.BotaoLista(1)->click();
        c.w.VrPagto()->DefineValor(c.w.VrPagto()->ValorMoeda() - Moeda::deCentavos(mais));
        c.w.BotaoLista(0)->click();
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
        QCOMPARE(Moeda::doBanco(c.j.banco.valor("SELECT SUM(ValorPagto) FROM VendaPagamentos WHERE Codigo = "
                                                "(SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PAA0001')")),
                 vendas::ValorMostrado(total));
        QCOMPARE(Moeda::doBanco(c.j.banco.valor("SELECT ValorPagto FROM VendaPagamentos WHERE Codigo = "
                                                "(SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PAA0001') "
                                                "ORDER BY DataVencto LIMIT 1")),
                 primeira + Moeda::deCentavos(mais));
    }

    // Another PC changed the order while it was edited: nothing written, told so, the stored
    // document shown.
    void documentoAlterado() {
        Cena c;
        if (!c.w.ModoPedido) QVERIFY(c.j.clica("ID_Pedidos"));
        c.w.OrdenarRezove("Bruno Lima",
                          c.j.banco.valor("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'").toLongLong());
        c.w.NumerandoRegistro();
        const qint64 codigo = c.w.CodigoAtual;
        QCOMPARE(c.r().NumeroAtual, "PED0001");
        QVERIFY(c.j.clica("ID_Alterar"));
        c.w.Descricao()->setPlainText("Minha versão");
        c.r().VetorProd[1].QdeComprada = 5;
        c.r().VetorProd[1].ValorItem = Moeda::deInteiro(200);
        c.j.banco.executa("UPDATE Venda SET Historico = 'Versão do outro PC' WHERE Codigo = ?", {codigo});
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QCOMPARE(c.titulos(), QStringList{"Documento alterado"});
        QCOMPARE(c.mensagens.ultima().texto,
                 "Este documento foi alterado em outro computador ou programa.\rAs alterações não foram gravadas.");
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(c.w.CodigoAtual, codigo);
        QCOMPARE(c.w.Descricao()->toPlainText(), "Versão do outro PC");
        QCOMPARE(c.conta("SELECT QdeComprada FROM VendaProdutos"), 1);
        QCOMPARE(c.j.banco.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 101").toDouble(), 1.0);
    }

    // Another PC deleted the order while it was edited: told so (not "alterado"), nothing written,
    // and the list and its counter read again, so ">" walks only the orders left.
    void documentoExcluido() {
        Cena c;
        if (!c.w.ModoPedido) QVERIFY(c.j.clica("ID_Pedidos"));
        c.w.OrdenarRezove("Bruno Lima",
                          c.j.banco.valor("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'").toLongLong());
        c.w.NumerandoRegistro();
        const qint64 codigo = c.w.CodigoAtual;
        QCOMPARE(c.w.TotalRegistros, 2);
        QVERIFY(c.j.clica("ID_Alterar"));
        c.w.Descricao()->setPlainText("Minha versão");
        c.j.banco.executa("DELETE FROM VendaProdutos WHERE Codigo = ?", {codigo});
        c.j.banco.executa("DELETE FROM Venda WHERE Codigo = ?", {codigo});
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Gravar"));
        QCOMPARE(c.titulos(), QStringList{"Documento excluído"});
        QCOMPARE(c.mensagens.ultima().texto,
                 "Este documento foi excluído em outro computador.\rAs alterações não foram gravadas.");
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(c.w.TotalRegistros, 1);
        QCOMPARE(c.j.status(3), "Registro 1/1");
        QCOMPARE(c.r().NumeroAtual, "PED0002");
        QCOMPARE(c.conta("SELECT COUNT(*) FROM Venda WHERE Historico = 'Minha versão'"), 0);
        QCOMPARE(c.j.banco.valor("SELECT COUNT(*) FROM Venda WHERE Codigo = ?", {codigo}).toInt(), 0);
    }

    // An altered order whose item's unit is gone: saved, with "Unidade não encontrada" shown after
    // the transaction, and its stock moved from 1 to 3.
    void avisosDepoisDaTransacao() {
        Cena c;
        c.j.banco.executa("UPDATE VendaProdutos SET CodigoUnidade = 99");
        if (!c.w.ModoPedido) QVERIFY(c.j.clica("ID_Pedidos"));
        c.w.OrdenarRezove("Bruno Lima",
                          c.j.banco.valor("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'").toLongLong());
        c.w.NumerandoRegistro();
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Alterar"));
        QCOMPARE(c.r().VetorProd[1].NomeUnidade, vendas::UnidadeNaoEncontrada);
        c.r().VetorProd[1].QdeComprada = 3;
        c.r().VetorProd[1].ValorItem = Moeda::deInteiro(120);
        c.w.ComboVendedor()->DefineTexto("Vera Vendas");
        QVERIFY(c.j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().Editando(), qPrintable(c.titulos().join('|')));
        QVERIFY(c.titulos().contains(QString()));
        QVERIFY(c.mensagens.textos().contains(vendas::UnidadeNaoEncontrada));
        for (int n : c.mensagens.niveis)
            QCOMPARE(n, 0);
        QCOMPARE(c.j.banco.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 101").toDouble(), 3.0);
        QCOMPARE(c.j.banco.valor("SELECT QdeComprada FROM VendaProdutos").toDouble(), 3.0);
    }

    // Cancelling writes nothing, discards the item or payment line still open, and for a new
    // document takes no number: the next one is offered the same.
    void cancela_data() {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("item");
        QTest::addColumn<bool>("lancto");
        QTest::newRow("novo, item aberto") << true << true << false;
        QTest::newRow("novo, parcela aberta") << true << false << true;
        QTest::newRow("alterado, item e parcela abertos") << false << true << true;
    }
    void cancela() {
        QFETCH(bool, novo);
        QFETCH(bool, item);
        QFETCH(bool, lancto);
        Cena c;
        if (!c.w.ModoPedido) QVERIFY(c.j.clica("ID_Pedidos"));
        if (!novo) {
            c.w.OrdenarRezove("Bruno Lima", c.j.banco
                                                .valor("SELECT Codigo FROM Venda WHERE NumeroDocumento = "
                                                       "'PED0001'")
                                                .toLongLong());
            c.w.NumerandoRegistro();
        }
        const qint64 mostrado = c.w.CodigoAtual;
        QStringList antes;
        for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos", "Ordalim", "Cidades", "DadosEmpresa",
                              "Produtos", "NivelCategoria3", "NivelCategoria4"})
            antes << c.tabela(t);
        QVERIFY(c.j.clica(novo ? "ID_Incluir" : "ID_Alterar"));
        const QString numero = c.r().NumeroAtual, origem = c.r().NumeroOrigem;
        if (novo) {
            c.completa();
            c.w.ComboCidade()->DefineTexto("Cidade Nova");
        }
        if (lancto) c.abreLancto("10-09-2009", "80");
        if (item) {
            c.abreItem();
            c.w.Combo(2)->DefineTexto("Tela Q92");
        }
        QCOMPARE(c.r().pagtos().Aberto(), lancto);
        QCOMPARE(c.r().itens().Aberto(), item);
        c.mensagens.mostradas.clear();
        QVERIFY(c.j.clica("ID_Cancelar"));
        QVERIFY(!comum::programa().Editando());
        QVERIFY(!c.r().itens().Aberto());
        QVERIFY(!c.r().pagtos().Aberto());
        QCOMPARE(c.w.BotaoProd(0)->text(), "Novo Item");
        QCOMPARE(c.w.BotaoLista(0)->text(), "Novo Lancto");
        QVERIFY(!c.w.NovoItem && !c.w.NovoLancamento);
        QStringList depois;
        for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos", "Ordalim", "Cidades", "DadosEmpresa",
                              "Produtos", "NivelCategoria3", "NivelCategoria4"})
            depois << c.tabela(t);
        QCOMPARE(depois, antes);
        QCOMPARE(c.texto("SELECT UltimoPedido || UltimoOrcamento FROM DadosEmpresa"), "PAA0000OAA0000");
        // The document shown before, as stored.
        QCOMPARE(c.w.CodigoAtual, mostrado);
        if (!novo) {
            QCOMPARE(c.r().VetorProd.UBound(), 1);
            QCOMPARE(c.r().VetorProd[1].NomeProduto, "Laje H8");
            QCOMPARE(c.w.ListaProd()->ListCount(), 1);
            QCOMPARE(c.r().VetorPagto.UBound(), c.w.Lista()->ListCount());
        }
        for (int n : c.mensagens.niveis)
            QCOMPARE(n, 0);
        if (novo) {
            QVERIFY(c.j.clica("ID_Incluir"));
            QCOMPARE(c.r().NumeroAtual, numero);
            QCOMPARE(c.r().NumeroOrigem, origem);
        }
    }

    void foiEntregue_data() {
        QTest::addColumn<QStringList>("estados");
        QTest::addColumn<bool>("entregue");
        QTest::newRow("sem itens") << QStringList{} << false;
        QTest::newRow("entregues e em parte") << QStringList{"1", "2"} << true;
        QTest::newRow("um não entregue") << QStringList{"1", "0"} << false;
    }
    void foiEntregue() {
        QFETCH(QStringList, estados);
        QFETCH(bool, entregue);
        Cena c;
        c.w.ListaProd()->Limpa();
        for (const QString& e : estados)
            c.w.ListaProd()->InsertRow(QStringLiteral("Laje\tm2\t1\t40\t0\t40\t\t%1\tProduto\tLajes\t1").arg(e));
        QCOMPARE(c.r().FoiEntregue(), entregue);
    }

    // Settled: every line paid and the paid sum reaching the document total.
    void foiQuitado_data() {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("quitado");
        const QString a = "01-01-2009\t02-01-2009\t\t\t\t60\t1", b = "01-02-2009\t03-02-2009\t\t\t\t40\t2";
        QTest::newRow("pago por inteiro") << QStringList{a, b} << 100 << true;
        QTest::newRow("pago abaixo do total") << QStringList{a, b} << 101 << false;
        QTest::newRow("uma em aberto") << QStringList{a, "01-02-2009\t\t\t\t\t40\t2"} << 100 << false;
        QTest::newRow("sem linhas") << QStringList{} << 0 << false;
    }
    void foiQuitado() {
        QFETCH(QStringList, linhas);
        QFETCH(int, total);
        QFETCH(bool, quitado);
        Cena c;
        c.w.Lista()->Limpa();
        for (const QString& l : linhas)
            c.w.Lista()->InsertRow(l);
        c.w.Custo(4)->DefineValor(Moeda::deInteiro(total));
        QCOMPARE(c.r().FoiQuitado(), quitado);
    }
};

QTEST_MAIN(TstRegistroGravacao)
#include "tst_registro_gravacao.moc"
