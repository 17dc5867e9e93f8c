// The line entry of the production window as the user works it: the quantity link, the
// incomplete and duplicate lines, a line saved, altered, cancelled and deleted, the order and
// product pickers, and the keys of the report's fields. Nothing of it may reach the database.
#include "core/RelatorioProducao.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "tst_form_vedididu.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using producao::ItemRelatorio;
using producao::ItensRelatorio;

namespace {

// The small factory on a database without the blank one's default catalogue, whose codes it
// would reuse.
void Fabrica(comum::BancoDados& b) {
    for (const char* tabela : {"Composicao", "Produtos", "Unidades", "Linhas"})
        b.executa(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    teste::DadosPadrao(b);
}

// The small factory and FAA0005, a stand-alone order of 100 Poste.
void ComCem(comum::BancoDados& b) {
    Fabrica(b);
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES (5, 0, 'FAA0005', 0)");
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES (5, 101, 100)");
}

bool Focado(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// The stored lines, to compare before and after: the line entry never writes.
QString Gravado(comum::BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu, QdeFaltante FROM "
                             "VendaVedididu ORDER BY NumRelatorio, NumeroDocto, CodigoProduto");
    while (q.next())
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString());
    QSqlQuery o = b.consulta("SELECT NumeroDocto, Produzido FROM VendaOrdemFabrica ORDER BY NumOrdem");
    while (o.next())
        r << o.value(0).toString() + QLatin1Char(' ') + o.value(1).toString();
    return r.join(QLatin1Char('|'));
}

// The window shown and active, a report in editing with an empty line list.
struct Tela {
    teste::JanelaProducao j;
    producao::FormVedididu& v = *j.janela;

    explicit Tela(const std::function<void(comum::BancoDados&)>& prepara = ComCem) : j(prepara) {
        v.show();
        if (!QTest::qWaitForWindowActive(&v)) qWarning("the window did not become active");
    }

    // A new report, its lines empty and the open orders offered.
    void novoRelatorio() {
        v.InserindoRelatorio();
        if (!comum::programa().EstaInserindo) {
            comum::programa().EstaInserindo = true;
            v.HabilitaModo(QStringLiteral("Inserir"));
        }
        v.ListaProd()->Limpa();
        v.Itens = ItensRelatorio{ItemRelatorio()};
        v.Guardados = v.Itens;
        v.Alteracao.Limpa();
        v.UltimaOrdem.clear();
        ofereceOrdens();
    }
    // Stored report `numero` shown and taken into alteration.
    void altera(qint64 numero) {
        const std::optional<producao::RelatorioProducao> r = producao::LeRelatorio(j.banco, numero);
        QVERIFY(r);
        comum::programa().EstaAlterando = true;
        v.HabilitaModo(QStringLiteral("Alterar"));
        v.RelatorioAtual = numero;
        v.RelatorioAlterado = numero;
        v.Alteracao.Limpa();
        mostraLinhas(r->Itens);
        ofereceOrdens();
    }
    // The rows of the lines, as a report shows them.
    void mostraLinhas(const ItensRelatorio& itens) {
        v.Itens = itens;
        v.Guardados = itens;
        v.ListaProd()->Limpa();
        for (int i = 1; i < itens.size(); ++i)
            v.ListaProd()->InsertRow(producao::LinhaDoItem(itens[i]));
        v.MostrarProd(0);
    }
    void ofereceOrdens() {
        v.Combo(0)->Limpa();
        v.Combo(0)->Preenche(producao::PreenchendoOF(j.banco));
    }
    void clica(int botao) const { v.BotaoProd(botao)->click(); }
    // An entry picked from a picker's list, as the user does.
    static void escolhe(comum::CaixaEntrada* c, const QString& texto) {
        const int posicao = c->Procura(texto);
        QVERIFY2(posicao > 0, qPrintable(texto));
        c->DefineSelecionado(posicao);
        Q_EMIT c->escolheu(posicao);
    }
    // "Novo Item", the order and product picked (the product's owed quantity preset).
    void novaLinha(const QString& ordem, const QString& produto) {
        clica(0);
        escolhe(v.Combo(0), ordem);
        escolhe(v.Combo(1), produto);
    }
    // A whole line: "Novo Item", the picks, the quantity, "Gravar Item".
    void linha(const QString& ordem, const QString& produto, const QString& qde) {
        novaLinha(ordem, produto);
        v.QdeProd()->setText(qde);
        clica(0);
    }
    bool aberta() const { return v.BotaoProd(0)->text() == QStringLiteral("Gravar Item"); }
    int selecionada() const {
        for (int i = 0; i < v.ListaProd()->ListCount(); ++i)
            if (v.ListaProd()->Selected(i)) return i;
        return -1;
    }
    QStringList titulos() const {
        QStringList t;
        for (const auto& m : j.falsos.mensagens.mostradas)
            t << m.titulo;
        return t;
    }
};

ItemRelatorio Item(const QString& ordem, const QString& produto, double qde, double falta, qint64 codigo, qint64 venda,
                   qint64 numOrdem, int posicao) {
    ItemRelatorio it;
    it.NumeroOrdem = ordem;
    it.NomeProduto = produto;
    it.NomeUnidade = QStringLiteral("peça");
    it.QdeProduzida = qde;
    it.QdeFalta = falta;
    it.CodigoProduto = codigo;
    it.CodigoVenda = venda;
    it.NumOrdem = numOrdem;
    it.Posicao = posicao;
    return it;
}

} // namespace

class TestFormVedididuItens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { comum::programa().EstaInserindo = comum::programa().EstaAlterando = false; }

    // The two quantity fields always add up to what the order owes, each between 0 and it.
    void ligacao_data() {
        QTest::addColumn<int>("campo"); // 0 QdeProd, 1 QdeFalta
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("teclado");
        QTest::addColumn<double>("produzida");
        QTest::addColumn<double>("falta");
        QTest::newRow("preset") << 0 << QString() << false << 100.0 << 0.0;
        QTest::newRow("30 produzidos") << 0 << "30" << true << 30.0 << 70.0;
        QTest::newRow("decimal") << 0 << "12,5" << true << 12.5 << 87.5;
        QTest::newRow("120 acima") << 0 << "120" << true << 100.0 << 0.0;
        QTest::newRow("150 na falta") << 1 << "150" << true << 0.0 << 100.0;
        QTest::newRow("40 na falta") << 1 << "40" << true << 60.0 << 40.0;
        QTest::newRow("negativo") << 0 << "-5" << false << 0.0 << 100.0;
        QTest::newRow("negativo na falta") << 1 << "-5" << false << 100.0 << 0.0;
    }
    void ligacao() {
        QFETCH(int, campo);
        QFETCH(QString, texto);
        QFETCH(bool, teclado);
        QFETCH(double, produzida);
        QFETCH(double, falta);
        Tela t;
        t.novoRelatorio();
        t.novaLinha("FAA-0005", "Poste");
        QCOMPARE(t.v.UnidProd()->Texto(), QStringLiteral("peça"));
        QCOMPARE(t.v.Disponivel, 100.0);
        if (!texto.isEmpty()) {
            comum::CampoNumero* c = campo == 0 ? t.v.QdeProd() : t.v.QdeFalta();
            c->setFocus();
            c->selectAll();
            if (teclado)
                QTest::keyClicks(c, texto);
            else
                c->setText(texto); // pasted: the key filter does not see it
        }
        QCOMPARE(t.v.QdeProd()->Valor(), produzida);
        QCOMPARE(t.v.QdeFalta()->Valor(), falta);
    }

    // Gravar Item of a line with a blank field keeps it open, on the field at fault.
    void linhaIncompleta_data() {
        QTest::addColumn<bool>("ordem");
        QTest::addColumn<bool>("produto");
        QTest::addColumn<int>("campo");
        QTest::newRow("tudo em branco") << false << false << 0;
        QTest::newRow("sem produto") << true << false << 1;
        QTest::newRow("sem quantidade") << true << true << 2;
    }
    void linhaIncompleta() {
        QFETCH(bool, ordem);
        QFETCH(bool, produto);
        QFETCH(int, campo);
        Tela t;
        t.novoRelatorio();
        t.clica(0);
        if (ordem) Tela::escolhe(t.v.Combo(0), "FAA-0005");
        if (produto) Tela::escolhe(t.v.Combo(1), "Poste");
        t.v.QdeProd()->Limpa();
        QCOMPARE(t.v.PodeGravarProd(), campo);
        t.v.BotaoProd(0)->setFocus();
        t.clica(0);
        QVERIFY(t.aberta());
        QCOMPARE(t.v.ListaProd()->ListCount(), 0);
        QCOMPARE(t.v.Itens.size(), 1);
        const auto& m = t.j.falsos.mensagens.ultima();
        QCOMPARE(m.texto, QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\r"
                                         "cancelar a operação."));
        QCOMPARE(m.titulo, QStringLiteral("Gravar ou Cancelar"));
        QCOMPARE(m.icone(), int(comum::vb::Information));
        QWidget* const campos[] = {t.v.Combo(0), t.v.Combo(1), t.v.QdeProd()};
        QVERIFY(Focado(campos[campo]));
    }

    // Lines saved: a zero quantity is a line; the row is selected; the next line starts on the
    // last order with its products offered; the item carries the order's key and sale.
    void gravaLinhas() {
        Tela t;
        t.novoRelatorio();
        t.linha("FAA-0001", "Poste", "0");
        QVERIFY(!t.aberta());
        QCOMPARE(t.v.ListaProd()->ListCount(), 1);
        QCOMPARE(t.v.ListaProd()->List(0), QStringLiteral("FAA-0001\tPoste\tpeça\t0\t6\t101\t1\t1\t1"));
        QCOMPARE(t.selecionada(), 0);
        QCOMPARE(t.v.Itens.size(), 2);
        QCOMPARE(t.v.Itens[1], Item("FAA-0001", "Poste", 0, 6, 101, 1, 1, 1));

        t.clica(0);
        QVERIFY(t.aberta());
        QCOMPARE(t.v.Combo(0)->Texto(), QStringLiteral("FAA-0001"));
        QVERIFY(t.v.Combo(1)->Procura("Viga") > 0); // the last order's products, ready to pick
        Tela::escolhe(t.v.Combo(1), "Viga");
        QCOMPARE(t.v.QdeProd()->Valor(), 6.0);
        t.v.QdeProd()->setText("2,25");
        t.clica(0);
        QCOMPARE(t.v.ListaProd()->ListCount(), 2);
        QCOMPARE(t.selecionada(), 1);
        // Brazilian decimals in the row, read back to the same doubles.
        QCOMPARE(t.v.ListaProd()->ColList(3, 1), QStringLiteral("2,25"));
        QCOMPARE(t.v.ListaProd()->ColList(4, 1), QStringLiteral("3,75"));
        t.v.ExtraiProd(1);
        QCOMPARE(t.v.ItemVedididu, Item("FAA-0001", "Viga", 2.25, 3.75, 102, 1, 1, 2));

        // The stand-alone order: sale code 0.
        t.linha("FAA-0004", "Viga", "1");
        QCOMPARE(t.v.Itens[3], Item("FAA-0004", "Viga", 1, 1, 102, 0, 4, 3));
        QCOMPARE(t.v.UltimaOrdem, QStringLiteral("FAA-0004"));
        QVERIFY(t.j.mensagens().isEmpty());
    }

    // The same product on two orders is two lines; the same order and product again is refused,
    // whether the product picker is left or the line saved at once.
    void duplicado_data() {
        QTest::addColumn<bool>("saiDoProduto");
        QTest::newRow("foco sai do produto") << true;
        QTest::newRow("Gravar Item direto") << false;
    }
    void duplicado() {
        QFETCH(bool, saiDoProduto);
        Tela t;
        t.novoRelatorio();
        t.linha("FAA-0001", "Poste", "1");
        t.linha("FAA-0003", "Poste", "1");
        QCOMPARE(t.v.ListaProd()->ListCount(), 2);
        QVERIFY(t.j.mensagens().isEmpty());

        t.clica(0);
        Tela::escolhe(t.v.Combo(0), "FAA-0001");
        t.v.Combo(1)->setFocus();
        Tela::escolhe(t.v.Combo(1), "Poste");
        if (saiDoProduto)
            t.v.QdeProd()->setFocus();
        else
            t.clica(0);
        QCOMPARE(t.titulos(), QStringList{QStringLiteral("Produto já existente na lista")});
        QCOMPARE(t.j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Este produto já está relacionado na lista\rProcure alterar o produto já existente."));
        QVERIFY(!t.aberta());
        QCOMPARE(t.v.ListaProd()->ListCount(), 2);
        QCOMPARE(t.v.Itens.size(), 3);
        QCOMPARE(t.selecionada(), 0);
        QVERIFY(Focado(t.v.BotaoProd(0)));
    }

    // Altering a stored line: its own stored quantity is left out of what the order owes, the
    // order is offered again though produced, and nothing is written until the report is saved.
    void alteracao() {
        Tela t(Fabrica);
        t.j.banco.executa("UPDATE VendaOrdemFabrica SET Produzido = -1 WHERE NumOrdem = 1");
        const QString antes = Gravado(t.j.banco);
        t.altera(1); // MAA0001: 4 Poste on FAA0001, which orders 10
        QCOMPARE(t.v.ListaProd()->ListCount(), 1);
        QVERIFY(t.v.Combo(0)->Procura("FAA-0001") == 0);
        t.clica(1);
        QVERIFY(t.aberta());
        QVERIFY(t.v.Itens[1].Alterado);
        QCOMPARE(t.v.Disponivel, 10.0);
        QCOMPARE(t.v.Combo(0)->Texto(), QStringLiteral("FAA-0001"));
        QCOMPARE(t.v.Combo(1)->Texto(), QStringLiteral("Poste"));
        QCOMPARE(t.v.QdeProd()->Valor(), 4.0);
        QCOMPARE(t.v.QdeFalta()->Valor(), 6.0);
        QVERIFY(t.v.Combo(0)->Procura("FAA-0001") > 0);
        QVERIFY(t.v.Combo(1)->Procura("Poste") > 0);
        // Up to the whole order, not only what the other reports left.
        t.v.QdeProd()->setText("10");
        QCOMPARE(t.v.QdeFalta()->Valor(), 0.0);
        t.v.QdeProd()->setText("7");
        t.clica(0);
        QVERIFY(!t.aberta());
        QCOMPARE(t.v.ListaProd()->List(0), QStringLiteral("FAA-0001\tPoste\tpeça\t7\t3\t101\t1\t1\t1"));
        QCOMPARE(t.v.Itens[1].QdeProduzida, 7.0);
        QVERIFY(t.v.Itens[1].Alterado);
        QVERIFY(producao::ItensMudaram(t.v.Itens, t.v.Guardados));
        QCOMPARE(Gravado(t.j.banco), antes);
        QVERIFY(t.j.mensagens().isEmpty());
    }

    // Cancelar shows the row selected before the line was opened, or the first one.
    void cancela_data() {
        QTest::addColumn<int>("antes"); // -1: no row selected
        QTest::addColumn<bool>("alterando");
        QTest::addColumn<int>("mostrada");
        QTest::newRow("novo, linha 1 escolhida") << 1 << false << 1;
        QTest::newRow("novo, nenhuma escolhida") << -1 << false << 0;
        QTest::newRow("alteração da linha 2") << 2 << true << 2;
    }
    void cancela() {
        QFETCH(int, antes);
        QFETCH(bool, alterando);
        QFETCH(int, mostrada);
        Tela t;
        t.novoRelatorio();
        t.linha("FAA-0001", "Poste", "1");
        t.linha("FAA-0001", "Viga", "2");
        t.linha("FAA-0003", "Poste", "3");
        t.v.ListaProd()->LimpaSelecao();
        if (antes >= 0) t.v.MostrarProd(antes);
        t.clica(alterando ? 1 : 0);
        QVERIFY(t.aberta());
        if (!alterando) Tela::escolhe(t.v.Combo(0), "FAA-0005");
        t.clica(1);
        QVERIFY(!t.aberta());
        QCOMPARE(t.selecionada(), mostrada);
        QCOMPARE(t.v.Combo(0)->Texto(), t.v.ListaProd()->ColList(0, mostrada));
        QCOMPARE(t.v.Combo(1)->Texto(), t.v.ListaProd()->ColList(1, mostrada));
        QCOMPARE(t.v.QdeProd()->Valor(), comum::NumeroBR(t.v.ListaProd()->ColList(3, mostrada)));
        QCOMPARE(t.v.Itens.size(), 4);
        // The cancelled alteration keeps its mark; a cancelled new line adds nothing.
        QCOMPARE(t.v.Itens[3].Alterado, alterando);
    }

    // Three rows; row 0 deleted twice leaves positions 1 and 2 at 0 and marked, 3 untouched.
    void exclusao() {
        Tela t(Fabrica);
        comum::programa().EstaAlterando = true;
        t.v.HabilitaModo(QStringLiteral("Alterar"));
        const ItensRelatorio itens{ItemRelatorio(), Item("FAA-0001", "Poste", 4, 6, 101, 1, 1, 1),
                                   Item("FAA-0002", "Viga", 2, 2, 102, 1, 2, 2),
                                   Item("FAA-0003", "Poste", 1, 4, 101, 2, 3, 3)};
        t.mostraLinhas(itens);
        t.v.MostrarProd(0);
        auto& respostas = t.j.falsos.mensagens.respostas;
        respostas << comum::vb::No;
        t.clica(2);
        QCOMPARE(t.v.ListaProd()->ListCount(), 3);
        QCOMPARE(t.v.Itens, itens);
        respostas << comum::vb::Yes << comum::vb::Yes;
        t.clica(2);
        QCOMPARE(t.selecionada(), 0);
        QCOMPARE(t.v.Combo(1)->Texto(), QStringLiteral("Viga"));
        t.clica(2);
        const auto& m = t.j.falsos.mensagens.mostradas;
        QCOMPARE(m.size(), 3);
        QCOMPARE(m[0].texto, QStringLiteral("Deseja excluir o lançamento de Poste?"));
        QCOMPARE(m[1].texto, QStringLiteral("Deseja excluir o lançamento de Poste?"));
        QCOMPARE(m[2].texto, QStringLiteral("Deseja excluir o lançamento de Viga?"));
        QCOMPARE(m[2].titulo, QStringLiteral("Exclusão"));
        QCOMPARE(m[2].icone(), int(comum::vb::Question));
        QCOMPARE(t.v.ListaProd()->ListCount(), 1);
        QCOMPARE(t.v.ListaProd()->ColList(8, 0), QStringLiteral("3"));
        QCOMPARE(t.v.Itens.size(), 4);
        for (int p : {1, 2}) {
            QCOMPARE(t.v.Itens[p].QdeProduzida, 0.0);
            QVERIFY(t.v.Itens[p].Alterado);
        }
        QCOMPARE(t.v.Itens[3], itens[3]);
        QCOMPARE(t.selecionada(), 0);
        QCOMPARE(t.v.Combo(0)->Texto(), QStringLiteral("FAA-0003"));
        // The last row gone: the fields are emptied.
        respostas << comum::vb::Yes;
        t.clica(2);
        QCOMPARE(t.v.ListaProd()->ListCount(), 0);
        QVERIFY(t.v.Combo(0)->Texto().isEmpty());
        QVERIFY(t.v.QdeProd()->EstaVazio());
    }

    // Among six thousand open orders the number typed, with or without its dash, picks that order
    // and shows its customer, not the first order of the letters typed.
    void ordemDigitada_data() {
        QTest::addColumn<QString>("teclas");
        QTest::newRow("como gravada") << "FAF2001";
        QTest::newRow("como mostrada") << "FAF-2001";
        QTest::newRow("minusculas") << "faf2001";
    }
    void ordemDigitada() {
        QFETCH(QString, teclas);
        Tela t([](comum::BancoDados& b) {
            ComCem(b);
            b.executa("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999) "
                      "INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) "
                      "SELECT 1000 + i, CASE WHEN i = 2001 THEN (SELECT Codigo FROM VendaOrdemFabrica WHERE "
                      "NumeroDocto = 'FAA0001') ELSE 0 END, printf('FAF%04d', i), 0 FROM n");
        });
        t.novoRelatorio();
        QVERIFY(t.v.Combo(0)->Quantidade() > 6000);
        t.clica(0);
        t.v.Combo(0)->setFocus();
        const int intervalo = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(3600 * 1000);
        QTest::keyClicks(t.v.Combo(0)->editor(), teclas);
        QApplication::setKeyboardInputInterval(intervalo);
        QCOMPARE(t.v.Combo(0)->Texto(), QStringLiteral("FAF-2001"));
        QCOMPARE(t.v.Campo(0)->Texto(), QStringLiteral("Construtora Alfa"));
        QCOMPARE(t.v.Campo(1)->Texto(), QStringLiteral("PAA-0001"));
    }

    // The open orders are read when the list opens: an order the sales program issued on another PC
    // after the window loaded is offered without a restart; an unchanged file is not read again.
    void ordensLidasAoAbrir() {
        Tela t;
        t.novoRelatorio();
        comum::CaixaEntrada* ordens = t.v.Combo(0);
        QCOMPARE(ordens->Procura("FAA-0007"), 0);
        auto outro = t.j.dados.abre();
        outro->executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) "
                       "VALUES (7, 0, 'FAA0007', 0)");
        ordens->setEnabled(true);
        ordens->AbreLista();
        QVERIFY(ordens->Procura("FAA-0007") > 0);
        ordens->FechaLista();
        const int leituras = ordens->Leituras();
        ordens->AbreLista();
        ordens->FechaLista();
        QCOMPARE(ordens->Leituras(), leituras);
    }

    // A row chosen shows its line with its order's customer and sale; an order gone shows empty
    // fields, never the row shown before.
    // While a report is inserted: the order picked shows its customer and sale at once, and a
    // second line of an order and product already in the list proposes only what is still owed
    // after the unsaved line.
    void clienteEPropostaNaInclusao() {
        Tela t;
        const QString antes = Gravado(t.j.banco);
        t.novoRelatorio();
        t.clica(0);
        Tela::escolhe(t.v.Combo(0), "FAA-0001");
        QCOMPARE(t.v.Campo(0)->Texto(), QStringLiteral("Construtora Alfa"));
        QCOMPARE(t.v.Campo(1)->Texto(), QStringLiteral("PAA-0001"));
        Tela::escolhe(t.v.Combo(1), "Poste");
        QCOMPARE(t.v.QdeProd()->Valor(), 6.0);
        t.v.QdeProd()->setText("4");
        t.clica(0);
        QCOMPARE(t.v.ListaProd()->ListCount(), 1);
        // A row chosen in the list shows its customer too, while the report is still being inserted.
        t.v.Campo(0)->DefineTexto(QString());
        t.v.Campo(1)->DefineTexto(QString());
        comum::ListaLinhas* l = t.v.ListaProd();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(0, 1)).center());
        QCOMPARE(t.v.Campo(0)->Texto(), QStringLiteral("Construtora Alfa"));
        QCOMPARE(t.v.Campo(1)->Texto(), QStringLiteral("PAA-0001"));

        t.clica(0);
        Tela::escolhe(t.v.Combo(0), "FAA-0004");
        QCOMPARE(t.v.Campo(0)->Texto(), QStringLiteral("Reposição de Estoques"));
        Tela::escolhe(t.v.Combo(0), "FAA-0001");
        Tela::escolhe(t.v.Combo(1), "Poste");
        QCOMPARE(t.v.QdeProd()->Valor(), 2.0);
        QCOMPARE(t.v.Disponivel, 2.0);
        t.clica(1);
        QCOMPARE(Gravado(t.j.banco), antes);
    }

    void escolheLinha() {
        Tela t(Fabrica);
        comum::programa().EstaAlterando = true;
        t.v.HabilitaModo(QStringLiteral("Alterar"));
        t.mostraLinhas({ItemRelatorio(), Item("FAA-0001", "Poste", 4, 6, 101, 1, 1, 1),
                        Item("FAA-0004", "Viga", 2, 0, 102, 0, 4, 2), Item("FAA-0009", "Viga", 1, 0, 102, 9, 9, 3)});
        const auto clicaLinha = [&t](int linha) {
            comum::ListaLinhas* l = t.v.ListaProd();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(linha, 1)).center());
        };
        clicaLinha(0);
        QCOMPARE(t.v.LinhaProd, 0);
        QCOMPARE(t.v.Campo(0)->Texto(), QStringLiteral("Construtora Alfa"));
        QCOMPARE(t.v.Campo(1)->Texto(), QStringLiteral("PAA-0001"));
        clicaLinha(1);
        QCOMPARE(t.v.Combo(0)->Texto(), QStringLiteral("FAA-0004"));
        QCOMPARE(t.v.Campo(0)->Texto(), QStringLiteral("Reposição de Estoques"));
        QCOMPARE(t.v.Campo(1)->Texto(), QStringLiteral("PAA-0000"));
        clicaLinha(2);
        QCOMPARE(t.v.LinhaProd, 2);
        QVERIFY(t.v.Campo(0)->Texto().isEmpty());
        QVERIFY(t.v.Campo(1)->Texto().isEmpty());
        // A double click opens the row for alteration, only while the report is edited.
        comum::ListaLinhas* l = t.v.ListaProd();
        const QPoint p = l->visualRect(l->model()->index(0, 1)).center();
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        QVERIFY(t.aberta());
        QCOMPARE(t.v.Combo(1)->Texto(), QStringLiteral("Poste"));
    }

    // The consumption fields take digits and one decimal comma; a full stop becomes it.
    void teclasConsumo_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ponto vira vírgula") << "1.5"
                                            << "1,5";
        QTest::newRow("segunda vírgula") << "1,5,3"
                                         << "1,53";
        QTest::newRow("segundo ponto") << "12.3.4"
                                       << "12,34";
        QTest::newRow("letras e sinais") << "a1b;2:x-"
                                         << "12";
    }
    void teclasConsumo() {
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        Tela t;
        t.novoRelatorio();
        for (int i = 0; i < 4; ++i) {
            comum::CaixaEntrada* c = t.v.Consumo(i);
            c->DefineTexto(QString());
            c->setFocus();
            QTest::keyClicks(c->editor(), digitado);
            QCOMPARE(c->Texto(), esperado);
        }
    }

    // Enter moves on from a consumption field only while the report is edited, and presses an
    // item button only then; Enter in a picker moves on; an empty production date gets today's
    // when entered.
    void teclasEnter() {
        Tela t;
        comum::CaixaEntrada* c = t.v.Consumo(0);
        t.v.Pasta()->DefineAtual(1);
        if (c->isEnabled()) { // browsing may leave the figures disabled, which keeps the focus out
            c->setFocus();
            QTest::keyClick(c->editor(), Qt::Key_Return);
            QVERIFY(Focado(c));
        }
        t.novoRelatorio();
        t.v.Pasta()->DefineAtual(1);
        c->setFocus();
        QVERIFY(Focado(c));
        QTest::keyClick(c->editor(), Qt::Key_Return);
        QVERIFY(!Focado(c));
        t.v.Pasta()->DefineAtual(0);
        t.v.BotaoProd(0)->setFocus();
        QTest::keyClick(t.v.BotaoProd(0), Qt::Key_Return);
        QVERIFY(t.aberta());
        t.v.Combo(0)->setFocus();
        QTest::keyClick(t.v.Combo(0)->editor(), Qt::Key_Return);
        QVERIFY(!Focado(t.v.Combo(0)));
        // "Cancelar" by Enter, the line closes.
        t.v.BotaoProd(1)->setFocus();
        QTest::keyClick(t.v.BotaoProd(1), Qt::Key_Return);
        QVERIFY(!t.aberta());

        t.v.DataVedididu()->DefineTexto(QString());
        t.v.Combo(0)->setFocus();
        t.v.DataVedididu()->setFocus();
        QCOMPARE(t.v.DataVedididu()->Texto(), QStringLiteral("31-08-2009"));
    }

    // The right button on an item button opens the window's pop-up once, and only while the
    // button is disabled; the context-menu event the click also raises opens nothing more.
    void menuBotao() {
        Tela t;
        int popups = 0;
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, [&popups] {
            if (QWidget* m = QApplication::activePopupWidget()) {
                ++popups;
                m->close();
            }
        });
        fecha.start(5);
        const auto cliqueDireito = [](QPushButton* b) {
            QTest::mouseClick(b, Qt::RightButton, {}, b->rect().center());
            QContextMenuEvent menu(QContextMenuEvent::Mouse, b->rect().center(), b->mapToGlobal(b->rect().center()));
            QApplication::sendEvent(b, &menu);
            QTest::qWait(60);
        };
        t.v.HabilitaModo(QStringLiteral("Visualizar"));
        for (int i = 0; i < 3; ++i) {
            QPushButton* b = t.v.BotaoProd(i);
            QVERIFY(!b->isEnabled());
            popups = 0;
            cliqueDireito(b);
            QCOMPARE(popups, 1);
        }
        t.novoRelatorio();
        QPushButton* b = t.v.BotaoProd(0);
        QVERIFY(b->isEnabled());
        popups = 0;
        cliqueDireito(b);
        QCOMPARE(popups, 0);
        QVERIFY(!t.aberta());
    }
};

QTEST_MAIN(TestFormVedididuItens)
#include "tst_form_vedididu_itens.moc"
