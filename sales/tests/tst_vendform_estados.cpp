// The sales window's screen states and quote/order modes as one table: which tools are open, which
// badge shows and whether the record tabs show after each path through the window.
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ImagemTipo.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using teste::JanelaVendas;

namespace {

// Names the database each row starts from. Rows store it as an int and tabela casts it back, so
// the enum needs no registration with Qt's meta-type system.
enum Dados { Padrao, SemPedidos, Morto };

// All variants begin with the standard data; Padrao adds nothing to it. This runs inside the
// window's setup callback, so the load already sees the change.
void Prepara(Dados d, comum::BancoDados& b) {
    teste::DadosPadrao(b);
    if (d == SemPedidos) b.executa(QStringLiteral("DELETE FROM Venda WHERE Venda <> 0"));
    if (d == Morto) {
        // An UPDATE would do nothing on an empty company table, so a row is inserted in that case.
        if (b.valor(QStringLiteral("SELECT COUNT(*) FROM DadosEmpresa")).toInt() == 0)
            b.executa(QStringLiteral("INSERT INTO DadosEmpresa (Morto) VALUES (-1)"));
        else
            b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = -1"));
    }
}

// Steps: "clica:ID" a tool click, "modo:Texto" HabilitaModo, "imagem:i" a left click on badge i,
// "editar" the record's insertion start.
void Executa(JanelaVendas& j, const QStringList& passos) {
    // Steps run from left to right on the same window, so each one starts from the state the last
    // one left. A step that matches no form is passed over, so its spelling matters.
    for (const QString& p : passos) {
        // Takes everything after the first colon: "clica:ID_Pedidos" gives "ID_Pedidos", and
        // "editar", having no colon, gives an empty text that is not used.
        const QString arg = p.section(QLatin1Char(':'), 1);
        if (p.startsWith(QLatin1String("clica:")))
            QVERIFY2(j.clica(arg), qPrintable(arg));
        else if (p.startsWith(QLatin1String("modo:")))
            j.janela->HabilitaModo(arg);
        else if (p.startsWith(QLatin1String("imagem:")))
            QTest::mouseClick(j.janela->Imagem(arg.toInt()), Qt::LeftButton);
        else if (p == QLatin1String("editar"))
            j.gravaRegistro()->Edita(true);
    }
}

} // namespace

// tabela drives whole paths through the window and compares tools, badges and tabs, while
// camposPorEstado compares single fields between the viewing and editing states. The remaining
// tests cover what must not happen: an unknown mode changing the screen, a badge reacting during
// an edit, or a hint repeating itself.
class TstVendFormEstados : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabela_data();
    void tabela();
    void modoDesconhecidoNaoMudaNada_data();
    void modoDesconhecidoNaoMudaNada();
    void camposPorEstado();
    void imagemInerteAoEditar();
    void dicaDaImagemUmaVez();
};

// A row gives the starting data, the steps and the state expected after the last step. Tools in
// neither abertas nor fechadas are not checked, so a new tool has to be added to the lists it
// concerns.
void TstVendFormEstados::tabela_data() {
    QTest::addColumn<int>("dados");
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<bool>("pedido");
    QTest::addColumn<int>("imagem"); // visible badge, -1 none
    QTest::addColumn<bool>("pasta");
    QTest::addColumn<QStringList>("abertas");
    QTest::addColumn<QStringList>("fechadas");

    // The groups below are joined with + into each row's open and closed lists. orcamento and
    // pedido exclude each other: where one is listed as open in full, the other is closed.
    const QStringList orcamento = {"ID_Transf_em_Pedido", "ID_FazOrcForm", "ID_FazOrcEditor"};
    const QStringList pedido = {"ID_Transf_em_Orcamento", "ID_OF_Pedido", "ID_OrdemEntrega", "ID_FazPedEditor",
                                "ID_FazPedForm"};
    const QStringList registro = {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"};
    const QStringList visualizar = {"ID_Editar", "ID_Relatórios", "ID_Orcamentos", "ID_Pedidos"};
    // Saving and cancelling are the mirror of visualizar: the editing rows open one group and
    // close the other.
    const QStringList edicao = {"ID_Gravar", "ID_Cancelar"};

    QTest::newRow("load opens on quotes") << int(Padrao) << QStringList{} << false << 0 << true
                                          << orcamento + registro + visualizar + QStringList{"ID_OF_Avulsa"}
                                          << pedido + edicao + QStringList{"ID_Modulo8"};
    QTest::newRow("order tool") << int(Padrao) << QStringList{"clica:ID_Pedidos"} << true << 1 << true
                                << pedido + registro + visualizar << orcamento + edicao;
    QTest::newRow("back to quotes") << int(Padrao) << QStringList{"clica:ID_Pedidos", "clica:ID_Orcamentos"} << false
                                    << 0 << true << orcamento + registro << pedido;
    // The visible badge shows the current mode and a click on it asks for the other one, so
    // clicking badge 0 must end with badge 1 showing.
    QTest::newRow("quote badge switches to orders")
        << int(Padrao) << QStringList{"imagem:0"} << true << 1 << true << pedido + registro << orcamento;
    // Badge 1 appears only in order mode, so the path has to click badge 0 first.
    QTest::newRow("order badge switches to quotes")
        << int(Padrao) << QStringList{"imagem:0", "imagem:1"} << false << 0 << true << orcamento + registro << pedido;
    // The pressed tool clicked again ends released: no mode shown.
    QTest::newRow("mode tool released") << int(Padrao) << QStringList{"clica:ID_Orcamentos"} << false << -1 << false
                                        << QStringList{"ID_Orcamentos", "ID_Pedidos"}
                                        << QStringList{"ID_Transf_em_Pedido", "ID_Transf_em_Orcamento",
                                                       "ID_FazPedEditor",     "ID_FazOrcEditor",
                                                       "ID_FazOrcForm",       "ID_Incluir",
                                                       "ID_Alterar",          "ID_Excluir",
                                                       "ID_Filtrar"};
    // Starts from the released state, where no mode shows, and checks that choosing orders brings
    // the tabs and the record tools back.
    QTest::newRow("released then orders") << int(Padrao) << QStringList{"clica:ID_Orcamentos", "clica:ID_Pedidos"}
                                          << true << 1 << true << pedido + registro << orcamento;
    // With no order to work on, the tools that need a record close, but a new one can still be
    // started. ID_OF_Pedido and ID_OrdemEntrega stay open, because a click on them answers with a
    // message.
    QTest::newRow("empty order list") << int(SemPedidos) << QStringList{"clica:ID_Pedidos"} << true << 1 << true
                                      << QStringList{"ID_Incluir", "ID_OF_Pedido", "ID_OrdemEntrega"}
                                      << QStringList{"ID_FazPedEditor", "ID_FazPedForm", "ID_Alterar",
                                                     "ID_Excluir",      "ID_Filtrar",    "ID_Transf_em_Orcamento"};
    // In the archive the tools that would change data close, while printing forms and searching
    // stay open.
    QTest::newRow("archive, quotes") << int(Morto) << QStringList{} << false << 0 << true
                                     << QStringList{"ID_FazOrcForm", "ID_FazOrcEditor", "ID_Filtrar"}
                                     << QStringList{"ID_Incluir",          "ID_Alterar", "ID_Excluir",
                                                    "ID_Transf_em_Pedido", "ID_Cliente", "ID_Vendedor"};
    // Switching to orders must not reopen the record tools: the archive rule holds in both modes.
    QTest::newRow("archive, orders") << int(Morto) << QStringList{"clica:ID_Pedidos"} << true << 1 << true
                                     << QStringList{"ID_FazPedForm", "ID_FazPedEditor", "ID_OF_Pedido"}
                                     << QStringList{"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Transf_em_Orcamento"};
    // This row enters editing through the record's own insertion start, the next one by calling
    // HabilitaModo directly. Both must open and close the same tools.
    QTest::newRow("inserting") << int(Padrao) << QStringList{"editar"} << false << 0 << true << edicao << visualizar;
    QTest::newRow("altering state") << int(Padrao) << QStringList{"modo:Alterar"} << false << 0 << true << edicao
                                    << visualizar;
    QTest::newRow("viewing again") << int(Padrao) << QStringList{"modo:Inserir", "modo:Visualizar"} << false << 0
                                   << true << visualizar << edicao;
}

void TstVendFormEstados::tabela() {
    QFETCH(int, dados);
    QFETCH(QStringList, passos);
    QFETCH(bool, pedido);
    QFETCH(int, imagem);
    QFETCH(bool, pasta);
    QFETCH(QStringList, abertas);
    QFETCH(QStringList, fechadas);

    // dados is captured by value and cast back to the enum, so Prepara runs for this row's variant
    // before the load.
    JanelaVendas j([dados](comum::BancoDados& b) { Prepara(Dados(dados), b); });
    QVERIFY(j.carregou);
    Executa(j, passos);
    QCOMPARE(j.janela->ModoPedido, pedido);
    // The window is not shown here, so isHidden is asked instead of isVisible: it reports what was
    // hidden explicitly. With imagem at -1 both comparisons expect false, which means both badges
    // must be hidden.
    QCOMPARE(!j.janela->Imagem(0)->isHidden(), imagem == 0);
    QCOMPARE(!j.janela->Imagem(1)->isHidden(), imagem == 1);
    QCOMPARE(!j.janela->Pasta()->isHidden(), pasta);
    for (const QString& id : abertas)
        QVERIFY2(j.menu().Habilitada(id), qPrintable(id + " should be enabled"));
    for (const QString& id : fechadas)
        QVERIFY2(!j.menu().Habilitada(id), qPrintable(id + " should be disabled"));
    // Only the archive rows carry this suffix in the title, which shows that the flag set by
    // Prepara reached the window.
    if (dados == Morto) QVERIFY(j.janela->windowTitle().endsWith(QStringLiteral("   [Arq. Mortos Carregados]")));
}

// "visualizar" differs from a known mode only in its first letter, so it proves that the match is
// case-sensitive.
void TstVendFormEstados::modoDesconhecidoNaoMudaNada_data() {
    QTest::addColumn<QString>("modo");
    QTest::newRow("empty") << QString();
    QTest::newRow("letter case") << QStringLiteral("visualizar");
    QTest::newRow("other") << QStringLiteral("Consultar");
}

void TstVendFormEstados::modoDesconhecidoNaoMudaNada() {
    QFETCH(QString, modo);
    JanelaVendas j;
    // The window is put into the inserting state first. If an unknown text fell back to viewing,
    // the save tool would close and the fields would lock, and the checks below would notice.
    j.janela->HabilitaModo(QStringLiteral("Inserir"));
    j.janela->HabilitaModo(modo);
    QVERIFY(j.habilitada("ID_Gravar"));
    QVERIFY(!j.habilitada("ID_Pedidos"));
    QVERIFY(!j.janela->ComboCli()->isHidden());
    QVERIFY(!j.janela->TextoC(4)->Travada());
}

// The field table of both states, and that "Inserir" and "Alterar" give one screen.
void TstVendFormEstados::camposPorEstado() {
    JanelaVendas j;
    vendas::VendForm& v = *j.janela;
    // Takes a snapshot of the screen as a list of texts, so two states can be compared in one
    // step. The position alone tells which field an entry belongs to: 26 fixed entries come first,
    // then the locks of eight text fields. A new property inserted among the first 26 shifts every
    // expected list below.
    const auto retrato = [&v] {
        QStringList r;
        r << QString::number(v.FormaEntrega()->isEnabled()) << QString::number(!v.ComboCli()->isHidden())
          << QString::number(!v.ComboCidade()->isHidden()) << QString::number(!v.ComboEst()->isHidden())
          << QString::number(v.ComboBanco()->isEnabled()) << QString::number(v.ComboVendedor()->isEnabled())
          << QString::number(v.OrcPerdido()->isEnabled()) << QString::number(v.Custo(3)->isEnabled())
          << QString::number(v.Frete()->isEnabled()) << QString::number(v.Descricao()->isReadOnly())
          << QString::number(v.TextoData()->isReadOnly()) << QString::number(v.Dias(41)->Travada())
          << QString::number(v.Dias(11)->Travada()) << QString::number(v.Parcela(1)->isEnabled())
          << QString::number(v.Parcela(1)->Travada()) << QString::number(v.TaxaDoJuro()->Travada())
          << QString::number(v.Entrada(4)->isEnabled()) << QString::number(v.Combo(1)->isEnabled())
          << QString::number(v.QdeProd()->isEnabled()) << QString::number(v.DataValidade()->Travada())
          << QString::number(v.TextoC(0)->estilo()) << QString::number(v.VrPagto()->isReadOnly())
          << QString::number(v.TextoV(0)->isEnabled()) << QString::number(v.BotaoProd(0)->isEnabled())
          << QString::number(v.BotaoLista(2)->isEnabled()) << QString::number(v.FormaPagto(4)->isEnabled());
        // The indexes skip 1 and 3, so those two fields are not covered by the snapshot.
        for (int i : {0, 2, 4, 5, 6, 7, 8, 9})
            r << QString::number(v.TextoC(i)->Travada());
        return r;
    };
    const QStringList ver = retrato();
    // Entries that ask isEnabled or shown read 0 when closed, while those that ask read-only or
    // locked read 1. Parcela(1) is the exception, enabled but locked: entries 13 and 14 are both
    // 1. Entry 20 is the style number of TextoC(0), not a flag.
    QCOMPARE(ver.mid(0, 26), QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "1", "1",
                                          "1", "1", "1", "0", "0", "0", "1", "1", "1", "0", "0", "0", "0"}));
    // The remaining entries are the eight text locks, all on while viewing.
    for (int k = 26; k < ver.size(); ++k)
        QCOMPARE(ver[k], QStringLiteral("1"));

    // Most entries flip from here on. Entry 12, the lock of Dias(11), stays 1, and entry 20 goes
    // from 1 to 4 because the style changes too.
    v.HabilitaModo(QStringLiteral("Inserir"));
    const QStringList inserir = retrato();
    // The bank box and the item and payment-line fields stay closed; the stored plans stay locked.
    QCOMPARE(inserir.mid(0, 26), QStringList({"1", "1", "1", "1", "0", "1", "1", "1", "1", "0", "0", "0", "1",
                                              "1", "0", "0", "1", "0", "0", "0", "4", "0", "0", "1", "1", "1"}));
    for (int k = 26; k < inserir.size(); ++k)
        QCOMPARE(inserir[k], QStringLiteral("0"));

    // Going back to viewing first makes sure that Alterar opens the fields by itself and does not
    // just find them as Inserir left them.
    v.HabilitaModo(QStringLiteral("Visualizar"));
    v.HabilitaModo(QStringLiteral("Alterar"));
    QCOMPARE(retrato(), inserir);
    // The second call finds the window already in viewing mode and must change nothing, so the
    // snapshot still equals the one taken after the load.
    v.HabilitaModo(QStringLiteral("Visualizar"));
    v.HabilitaModo(QStringLiteral("Visualizar"));
    QCOMPARE(retrato(), ver);
}

// While a record is edited the badges neither switch nor sound.
void TstVendFormEstados::imagemInerteAoEditar() {
    JanelaVendas j;
    // Edita(false) starts editing by the other argument than the "editar" step, so this state is
    // reached here and not in the table.
    j.gravaRegistro()->Edita(false);
    // Counted after the edit has begun, so sounds made by starting it do not matter.
    const int sons = j.sons().size();
    QTest::mouseClick(j.janela->Imagem(0), Qt::LeftButton);
    QTest::mouseMove(j.janela->Imagem(0), QPoint(5, 5));
    QCOMPARE(j.janela->ModoPedido, false);
    QCOMPARE(j.sons().size(), sons);
    // The order tool must not look pressed either, since the mode itself did not change.
    QVERIFY(!j.menu().Estado(QStringLiteral("ID_Pedidos")));
}

// The hover hint shows once, until the pointer passes over the bare window.
void TstVendFormEstados::dicaDaImagemUmaVez() {
    JanelaVendas j;
    j.janela->resize(1000, 700);
    j.janela->show();
    // The positions below are mapped to the screen, so the test waits until the window is really
    // there.
    QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
    vendas::ImagemTipo* orc = j.janela->Imagem(0);
    // The move event is built by hand and sent straight to the badge, so the result does not
    // depend on where the real pointer is.
    QMouseEvent passa(QEvent::MouseMove, QPointF(5, 5), orc->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(orc, &passa);
    QCOMPARE(j.status(1), QStringLiteral("Se clicar este botão, visualizará os Pedidos"));
    // Another text is put in the panel on purpose. If the hint showed a second time it would
    // overwrite it, and the next check would fail.
    comum::MostraStatus(QStringLiteral("outro texto"));
    QApplication::sendEvent(orc, &passa);
    QCOMPARE(j.status(1), QStringLiteral("outro texto"));
    // The central widget is the bare surface around the controls. A move over it restores the
    // default text and lets the hint show again.
    QWidget* fundo = j.janela->centralWidget();
    QMouseEvent fora(QEvent::MouseMove, QPointF(2, 2), fundo->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(fundo, &fora);
    QCOMPARE(j.status(1), comum::BarraStatus::TextoPadrao());
    // The same event that had no effect a moment ago must now bring the hint back, so the silence
    // before was the once-only rule and not a dead badge.
    QApplication::sendEvent(orc, &passa);
    QCOMPARE(j.status(1), QStringLiteral("Se clicar este botão, visualizará os Pedidos"));
}

QTEST_MAIN(TstVendFormEstados)
#include "tst_vendform_estados.moc"
