// The report record on the production window: a report shown (fields, rows, the consumption tab,
// nothing stale from the report before), starting and checking an edit, the number check that
// ends it, the save and the cancel, the delete and its position, and failures that leave the edit
// or the report as they were. The rows each command writes are the core's (tested there, under
// the crash and two-writer harnesses); here the window's part: what it hands over and shows.
#include "core/Cursor.h"
#include "tst_form_vedididu.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

using producao::ItemRelatorio;
namespace vb = comum::vb;

namespace {

// The \r breaks are part of the expected text, as the tests compare whole messages. Both texts
// serve two moments, leaving the number field in numeroVerificado and the save itself in
// numeroTomadoAntesDaGravacao, so the window must say the same words in each.
const QString TextoNumeroInclusao = QStringLiteral("Já existe este número de relatório.\r"
                                                   "Não se pode incluir um registro\r"
                                                   "utilizando um número de relatório existente.");
const QString TextoNumeroAlteracao = QStringLiteral("Já existe este número de relatório.\r"
                                                    "Não se pode alterar utilizando um número existente.");
const QString TituloNumero = QStringLiteral("Número do Relatório Existente");

// The starting states Dados can prepare. The data tables carry a value as int and the tests cast
// it back before building a Cena.
enum Prepara { Padrao, SoUmRelatorio, SemRelatorios, SemOrdensAbertas, RelatorioSemLinhas, TracoAusente };

// The returned function captures p by value because it runs later, when the window's fixture calls
// it, after this parameter is gone. The usual seed goes in first and each case then changes it.
std::function<void(comum::BancoDados&)> Dados(Prepara p) {
    return [p](comum::BancoDados& b) {
        teste::DadosPadrao(b);
        // Both tables are cut at the same number, so no line is left behind for a report whose
        // header is gone.
        if (p == SoUmRelatorio) {
            b.executa("DELETE FROM VendaOrdemProd WHERE NumRelatorio > 1");
            b.executa("DELETE FROM VendaVedididu WHERE NumRelatorio > 1");
        }
        if (p == SemRelatorios) {
            b.executa("DELETE FROM VendaOrdemProd");
            b.executa("DELETE FROM VendaVedididu");
        }
        // -1 is the value gravaNovo expects on an order that has been made in full. With it on all
        // the orders there is nothing left to produce, which is what makes Incluir refuse.
        if (p == SemOrdensAbertas) b.executa("UPDATE VendaOrdemFabrica SET Produzido = -1");
        // Viga and Poste cast with a mix that does not exist.
        if (p == TracoAusente)
            b.executa("UPDATE Produtos SET Volume = 100, CodigoTraco = 9 WHERE CodigoProduto IN (101, 102)");
        // A fourth header with no row in VendaVedididu. Its date is later than the other three, so
        // it takes position 4 of the browse.
        if (p == RelatorioSemLinhas)
            b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao, HomemConcreto, "
                      "HomemFerragem, ConsumoCimento, ConsumoFerragem, Marca) "
                      "VALUES (4, 'MAA0004', '2009-03-02', 2, 0, 0, 0, 0)");
    };
}

// Every row the record's commands may write, in a fixed order, row ids included.
QStringList Foto(comum::BancoDados& b) {
    // Each row becomes one string: table name, row id, then the columns, joined by a bar, as in
    // "VendaOrdemProd|1|1|MAA0001|...". Two photos are compared with a plain list comparison, and
    // the row ids make a line deleted and inserted anew under another id show as a change. A null
    // and an empty text look the same here.
    QStringList linhas;
    // Ordering by rowid keeps the two photos aligned index by index. Produtos gives its code and
    // stock columns alone, so a change to its other columns, such as Composto, does not appear.
    for (const char* sql :
         {"SELECT rowid, * FROM VendaOrdemProd ORDER BY rowid", "SELECT rowid, * FROM VendaVedididu ORDER BY rowid",
          "SELECT rowid, * FROM VendaProdutos ORDER BY rowid", "SELECT rowid, * FROM VendaOrdemFabrica ORDER BY rowid",
          "SELECT rowid, CodigoProduto, Fisico, Reservado, Disponivel FROM Produtos ORDER BY rowid"}) {
        QSqlQuery q = b.consulta(QString::fromUtf8(sql));
        while (q.next()) {
            // The table name is cut out of the query itself: what follows " FROM ", up to the next
            // space, so "SELECT rowid, * FROM VendaProdutos ORDER BY rowid" gives "VendaProdutos".
            // Without it, equal rows of two tables could not be told apart in a failure.
            QStringList celulas{QString::fromUtf8(sql).section(QStringLiteral(" FROM "), 1).section(' ', 0, 0)};
            for (int i = 0; i < q.record().count(); ++i)
                celulas << q.value(i).toString();
            linhas << celulas.join('|');
        }
    }
    return linhas;
}

// An item as the line entry would leave it, for tests that bypass the entry fields. Here codigo is
// the product and venda the sale. Alterado is not set, so a test that changes an existing line
// sets it itself.
ItemRelatorio Item(const char* ordem, const char* produto, double qde, double falta, qint64 codigo, qint64 venda,
                   qint64 numOrdem, int posicao) {
    ItemRelatorio i;
    i.NumeroOrdem = QString::fromUtf8(ordem);
    i.NomeProduto = QString::fromUtf8(produto);
    i.NomeUnidade = QStringLiteral("peça");
    i.QdeProduzida = qde;
    i.QdeFalta = falta;
    i.CodigoProduto = codigo;
    i.CodigoVenda = venda;
    i.NumOrdem = numOrdem;
    i.Posicao = posicao;
    return i;
}

// The window loaded, shown and active, so the focus moves as the user's does.
struct Cena {
    // Must stay declared before w: members are built in declaration order, and w is bound to the
    // window that j owns.
    teste::JanelaProducao j;
    producao::FormVedididu& w;

    // Focus checks need an active window, since hasFocus() is false in an inactive one. A window
    // that does not activate gives a warning and no failure here, so look for that warning first
    // when a focus check fails.
    explicit Cena(Prepara p = Padrao) : j(Dados(p)), w(*j.janela) {
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) qWarning("janela não ativou");
    }
    // The report at position `posicao` of the browse, as a move shows it.
    void vaiPara(int posicao) {
        // The cursor counts from 0 and RegistroAtual from 1: position 3 sets the cursor to 2 and
        // RegistroAtual to 3. Both are set before NumerandoRegistro, which takes no position and
        // shows the report they point to.
        w.DadosOrdem()->setAbsolutePosition(posicao - 1);
        w.RegistroAtual = posicao;
        w.NumerandoRegistro();
    }
    // The number has three forms in these tests: typed "AA0001", shown "MAA-0001" and stored
    // "MAA0001". This returns the shown one; TextoBruto gives the typed one.
    QString numero() const { return w.NumeroRel()->Texto(); }
    // The columns of a row, split by tabs, are order, product, unit, quantity made, quantity still
    // owed, product code, sale, order number and position. So
    // "FAA-0003\tPoste\tpeça\t1\t4\t101\t2\t3\t1" is 1 made and 4 owed of product 101, sale 2,
    // order 3, first line.
    QStringList linhas() const {
        QStringList l;
        for (int i = 0; i < w.ListaProd()->ListCount(); ++i)
            l << w.ListaProd()->List(i);
        return l;
    }
    // Counts the stored headers, whatever the window's own TotalRegistros says.
    int relatorios() const { return j.banco.valor("SELECT COUNT(*) FROM VendaOrdemProd").toInt(); }
    // Null when no message was shown, which ultimoTitulo turns into an empty title. Tests that
    // read the text through the pointer check the count or the title first, so a missing message
    // fails a comparison before the pointer is followed.
    const comum::teste::MensagemMostrada* ultima() const {
        return j.falsos.mensagens.mostradas.isEmpty() ? nullptr : &j.falsos.mensagens.ultima();
    }
    QString ultimoTitulo() const { return ultima() ? ultima()->titulo : QString(); }
    int mensagens() const { return static_cast<int>(j.falsos.mensagens.mostradas.size()); }
    // The edit state lives in the program object and not in the window, so it is read from there.
    // Editando covers both kinds of edit; EstaInserindo and EstaAlterando tell them apart.
    bool editando() const { return comum::programa().Editando(); }
    // The number typed and the field left, as the user does.
    void digitaNumero(const QString& numero) {
        // The number field takes the focus first so that going to the date is a real leaving.
        // Without it no focus would be lost and the check under test would not run. The events are
        // then processed so that anything queued by the leaving has happened before the test
        // looks.
        w.NumeroRel()->setFocus();
        w.NumeroRel()->DefineTexto(numero);
        w.DataVedididu()->setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

// The class holds no fields: each run of a test builds its own Cena, and Qt Test runs a function
// once per row of its _data partner. A new test can therefore prepare its data freely, but must
// not count on what another one left.
class TstFormVedididuRegistro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mostra_data();
    void mostra();
    void contasPorRelatorio_data();
    void contasPorRelatorio();
    void contasComComposicaoCircular();
    void avisoDoConsumoUmaVez();
    void relatorioSemLinhas();
    void relatorioExcluidoEmOutroPC();
    void gravacaoRecusada_data();
    void gravacaoRecusada();
    void alterarLeDeNovo();
    void inicioDaEdicao_data();
    void inicioDaEdicao();
    void numeroVerificado_data();
    void numeroVerificado();
    void verificaDados_data();
    void verificaDados();
    void gravaNovo_data();
    void gravaNovo();
    void regravaSemMudancaSoCabecalho();
    void cancela_data();
    void cancela();
    void numeroTomadoAntesDaGravacao_data();
    void numeroTomadoAntesDaGravacao();
    void exclui_data();
    void exclui();
    void pelosComandosDaIncluirAExcluir();
    void falhaNaoMudaNada_data();
    void falhaNaoMudaNada();
};

void TstFormVedididuRegistro::mostra_data() {
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("consumo");
    QTest::addColumn<QStringList>("linhas");
    // In each row this is what the line made plus what its order still owes: 4 + 6 = 10, 2 + 2 = 4
    // and 1 + 4 = 5.
    QTest::addColumn<double>("disponivel");
    QTest::addColumn<QStringList>("cliente"); // "cliente:" and "pedido:" of the line shown
    QTest::newRow("primeiro") << 1 << "MAA-0001"
                              << "20-01-2009" << QStringList{"3", "1", "120", "15"}
                              << QStringList{"FAA-0001\tPoste\tpeça\t4\t6\t101\t1\t1\t1"} << 10.0
                              << QStringList{"Construtora Alfa", "PAA-0001"};
    QTest::newRow("de outra ordem") << 2 << "MAA-0002"
                                    << "10-02-2009" << QStringList{"2", "1", "80", "10"}
                                    << QStringList{"FAA-0002\tViga\tpeça\t2\t2\t102\t1\t2\t1"} << 4.0
                                    << QStringList{"Construtora Alfa", "PAA-0001"};
    QTest::newRow("último") << 3 << "MAA-0003"
                            << "25-02-2009" << QStringList{"1", "0", "30", "0"}
                            << QStringList{"FAA-0003\tPoste\tpeça\t1\t4\t101\t2\t3\t1"} << 5.0
                            << QStringList{"Beta Engenharia", "PAA-0002"};
}

void TstFormVedididuRegistro::mostra() {
    QFETCH(int, posicao);
    QFETCH(QString, numero);
    QFETCH(QString, data);
    QFETCH(QStringList, consumo);
    QFETCH(QStringList, linhas);
    QFETCH(double, disponivel);
    QFETCH(QStringList, cliente);
    Cena c;
    // From another report, so nothing shown before can pass for this one.
    c.vaiPara(posicao == 2 ? 3 : 2);
    // The report before is 2, or 3 when 2 is the one under test, so the number, date and line
    // differ from the expected ones until this move replaces them.
    c.vaiPara(posicao);
    QCOMPARE(c.numero(), numero);
    QCOMPARE(c.w.DataVedididu()->Texto(), data);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(c.w.Consumo(i)->Texto(), consumo[i]);
    QCOMPARE(c.linhas(), linhas);
    // One line gives two items: index 0 is a blank entry and the lines start at 1, matching their
    // Posicao. A report with no lines therefore has size 1, and code that walks the lines must
    // start at 1.
    QCOMPARE(c.w.Itens.size(), 2);
    // Guardados is the copy a cancelled edit goes back to, so right after a report is shown the
    // two must be equal.
    QCOMPARE(c.w.Guardados, c.w.Itens);
    QCOMPARE(c.w.Itens[1].Posicao, 1);
    // Holds because the seeded reports are numbered 1 to 3 in date order, so report number and
    // position coincide here. After an insert between two dates they no longer do.
    QCOMPARE(c.w.RelatorioAtual, qint64(posicao));
    QCOMPARE(c.w.Disponivel, disponivel);
    // The line shown in the entry fields.
    QCOMPARE(c.w.Combo(0)->Texto(), linhas[0].section('\t', 0, 0));
    QCOMPARE(c.w.Combo(1)->Texto(), linhas[0].section('\t', 1, 1));
    // These two fields are not in the line's own columns: they depend on the order's sale, so
    // reports 1 and 2, both of sale 1, show the same customer and the last one another.
    QCOMPARE((QStringList{c.w.Campo(0)->Texto(), c.w.Campo(1)->Texto()}), cliente);
    QCOMPARE(c.j.status(3), QStringLiteral("Registro %1/3").arg(posicao));
    QCOMPARE(c.mensagens(), 0);
}

void TstFormVedididuRegistro::contasPorRelatorio_data() {
    // Report 2 makes 2 Viga of 2 kg of wire (steel line, 1 kg a kg) each: 4 kg predicted, 1 man on the
    // reinforcement. Report 1 makes only Poste, of nothing: no ratio, no deviation.
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("acoRegistrado"); // typed into report 2 before it is shown; empty keeps it
    QTest::addColumn<QStringList>("campos");    // fields 4..11
    QTest::addColumn<int>("corDesvioAco");      // 0 none, 1 red, 2 blue
    // The deviation is the distance from the predicted steel in percent of it. Report 2 registers
    // 10 kg against 4 predicted: (10 - 4) / 4 = 150%, in red for above. Field 8 is the 4 kg
    // predicted over 1 man, 4,00, and stays the same in the next two rows because the registered
    // steel does not enter it.
    QTest::newRow("aço acima do previsto")
        << 2 << "" << QStringList{"0,0", "4,0", "0,000", "", "4,00", "", "", "150,00"} << 1;
    // 2 kg against 4 is 50% below. The figure carries no sign, so the blue is what tells it from
    // 50% above.
    QTest::newRow("aço abaixo do previsto")
        << 2 << "2" << QStringList{"0,0", "4,0", "0,000", "", "4,00", "", "", "50,00"} << 2;
    // Exactly as predicted gives 0,00 and still a colour: equality falls on the blue side.
    QTest::newRow("aço igual ao previsto")
        << 2 << "4" << QStringList{"0,0", "4,0", "0,000", "", "4,00", "", "", "0,00"} << 2;
    // Report 1 has steel registered but none predicted, so the percentage has no divisor and the
    // field stays empty instead of showing zero. Colour 0 means the colour is not compared.
    QTest::newRow("nada previsto, nada do anterior")
        << 1 << "" << QStringList{"0,0", "0,0", "0,000", "", "", "", "", ""} << 0;
}

void TstFormVedididuRegistro::contasPorRelatorio() {
    QFETCH(int, posicao);
    QFETCH(QString, acoRegistrado);
    QFETCH(QStringList, campos);
    QFETCH(int, corDesvioAco);
    Cena c;
    // The wire's weight is what turns the composition of Viga into predicted kilos. The change is
    // made after the window loads, so the figures must come from a later reading.
    c.j.banco.executa("UPDATE Produtos SET Peso = 1 WHERE CodigoProduto = 103");
    if (!acoRegistrado.isEmpty())
        c.j.banco.executa("UPDATE VendaOrdemProd SET ConsumoFerragem = ? WHERE NumRelatorio = 2",
                          {acoRegistrado.toDouble()});
    // Report 2 is visited first and 3 after it. For the row on report 1 this leaves the chance of
    // figures staying from 2; for the rows on 2 it makes the report be worked out a second time,
    // where a sum that was not reset would double the 4 kg.
    c.vaiPara(2);
    c.vaiPara(3);
    c.vaiPara(posicao);
    for (int i = 4; i < 12; ++i)
        QCOMPARE(c.w.Consumo(i)->Texto(), campos[i - 4]);
    if (corDesvioAco) {
        // The colour is read from the inner editor, whose palette paints the text, and not from
        // the field around it.
        const QColor cor = c.w.Consumo(11)->editor()->palette().color(QPalette::Text);
        QCOMPARE(cor, corDesvioAco == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    QCOMPARE(c.mensagens(), 0);
}

void TstFormVedididuRegistro::contasComComposicaoCircular() {
    Cena c;
    // Shown once while the figures can still be worked out, so the final check also proves that
    // those figures are cleared when the circle is met.
    c.vaiPara(2);
    // Wire made of Viga, Viga of wire: the figures cannot be had, the report still shows.
    c.j.banco.executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 103");
    c.j.banco.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (103, 102, 1)");
    // The circle is in the data already, yet report 1 gives no message: the problem is raised when
    // a report's own products lead into it.
    c.vaiPara(1);
    QCOMPARE(c.mensagens(), 0); // report 1 makes Poste only
    c.vaiPara(2);
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Composição circular"));
    QCOMPARE(c.numero(), QStringLiteral("MAA-0002"));
    QCOMPARE(c.linhas().size(), 1);
    // All eight calculated fields end empty, with no partial sum and nothing from the first visit
    // to this report, while the number and the line are still shown.
    for (int i = 4; i < 12; ++i)
        QCOMPARE(c.w.Consumo(i)->Texto(), QString());
}

void TstFormVedididuRegistro::avisoDoConsumoUmaVez() {
    // Browsing reports whose products meet the same missing mix warns once, not on every move.
    Cena c(TracoAusente);
    // The four moves show Viga, Poste, Viga and Poste, and both products point to the missing mix
    // 9. One message in all means the warning is held back by what is missing, and neither another
    // product nor another report brings it again.
    c.vaiPara(2);
    c.vaiPara(3);
    c.vaiPara(2);
    c.vaiPara(1);
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima()->texto, QStringLiteral("Traço não encontrado!"));
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Traço não encontrado"));
    QCOMPARE(c.numero(), QStringLiteral("MAA-0001"));
}

void TstFormVedididuRegistro::relatorioSemLinhas() {
    Cena c(RelatorioSemLinhas);
    // Report 1 fills the entry fields and the list, so the empty ones expected on report 4 have
    // something to clear.
    c.vaiPara(1);
    c.vaiPara(4);
    QCOMPARE(c.numero(), QStringLiteral("MAA-0004"));
    QCOMPARE(c.w.DataVedididu()->Texto(), QStringLiteral("02-03-2009"));
    QCOMPARE(c.w.Consumo(0)->Texto(), QStringLiteral("2"));
    QCOMPARE(c.w.ListaProd()->ListCount(), 0);
    // With no lines, the blank entry at index 0 is still there, in the items and in their saved
    // copy.
    QCOMPARE(c.w.Itens.size(), 1);
    QCOMPARE(c.w.Guardados.size(), 1);
    for (QString t : {c.w.Combo(0)->Texto(), c.w.Combo(1)->Texto(), c.w.UnidProd()->Texto(), c.w.Campo(0)->Texto()})
        QVERIFY2(t.isEmpty(), qPrintable(t));
    QVERIFY(c.w.QdeProd()->EstaVazio());
    // The figures are worked out over nothing and give 0,0. That differs from a report that is
    // gone, whose consumption fields are empty.
    QCOMPARE(c.w.Consumo(4)->Texto(), QStringLiteral("0,0"));
    QCOMPARE(c.j.status(3), QStringLiteral("Registro 4/4"));
}

void TstFormVedididuRegistro::relatorioExcluidoEmOutroPC() {
    Cena c;
    c.vaiPara(1);
    // A second connection to the same data stands for the other PC. The window is told nothing of
    // what it writes.
    auto outro = c.j.dados.abre();
    outro->executa("DELETE FROM VendaVedididu WHERE NumRelatorio = 2");
    outro->executa("DELETE FROM VendaOrdemProd WHERE NumRelatorio = 2");
    // The browse still holds the report; showing it shows nothing of report 1 nor of the gone one.
    c.vaiPara(2);
    QVERIFY(c.w.NumeroRel()->EstaVazio());
    QCOMPARE(c.w.ListaProd()->ListCount(), 0);
    QCOMPARE(c.w.Consumo(0)->Texto(), QString());
    QCOMPARE(c.w.Itens.size(), 1);
    QCOMPARE(c.mensagens(), 0);
    // Nothing there to alter or delete.
    c.w.AlterandoRelatorio();
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Alterar"));
    QVERIFY(!c.editando());
    QCOMPARE(c.relatorios(), 2);
}

// Another PC saves or deletes the report this window is altering: the save writes nothing, says
// which, and the window reads the report, the browse and its counter again.
void TstFormVedididuRegistro::gravacaoRecusada_data() {
    // The column holds the statement the other PC runs, executed as it stands in the middle of the
    // edit.
    QTest::addColumn<QString>("outroPc");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("painel3");
    QTest::addColumn<QString>("numero");
    // An empty value means the men are not compared with a given figure; the last check still
    // demands that the typed 5 is gone.
    QTest::addColumn<QString>("homens");
    // The stored 9 must appear in the field afterwards: proof that the window read the report
    // again and did not just put back its own copy.
    QTest::newRow("alterado") << "UPDATE VendaOrdemProd SET HomemConcreto = 9 WHERE NumRelatorio = 2"
                              << "Este relatório foi alterado em outro computador ou programa.\r"
                                 "As alterações não foram gravadas."
                              << "Registro 2/3"
                              << "MAA-0002"
                              << "9";
    // The header is untouched here and one line differs, so the comparison made at the save has to
    // cover the lines too.
    QTest::newRow("linha alterada") << "UPDATE VendaVedididu SET QdeVedididu = QdeVedididu + 1 WHERE NumRelatorio = 2"
                                    << "Este relatório foi alterado em outro computador ou programa.\r"
                                       "As alterações não foram gravadas."
                                    << "Registro 2/3"
                                    << "MAA-0002"
                                    << "";
    // With report 2 gone the browse has two, and position 2 is now held by MAA-0003, which is what
    // the window must show.
    QTest::newRow("excluído") << "DELETE FROM VendaOrdemProd WHERE NumRelatorio = 2"
                              << "Este relatório foi excluído em outro computador.\r"
                                 "As alterações não foram gravadas."
                              << "Registro 2/2"
                              << "MAA-0003"
                              << "";
}

void TstFormVedididuRegistro::gravacaoRecusada() {
    QFETCH(QString, outroPc);
    QFETCH(QString, texto);
    QFETCH(QString, painel3);
    QFETCH(QString, numero);
    QFETCH(QString, homens);
    Cena c;
    c.vaiPara(2);
    c.w.AlterandoRelatorio();
    QVERIFY(c.editando());
    c.w.Consumo(0)->DefineTexto("5");
    auto outro = c.j.dados.abre();
    // The other PC writes after Alterar and before the save. Written earlier, the change would be
    // part of what Alterar reads and the save would have nothing to refuse.
    outro->executa(outroPc);
    // Taken after the other PC's write, so the comparison below judges this window's save alone.
    const QStringList antes = Foto(c.j.banco);
    const int vistas = c.mensagens();
    c.w.Gravando(0);
    QCOMPARE(c.mensagens(), vistas + 1);
    QCOMPARE(c.ultima()->texto, texto);
    QVERIFY(!c.editando());
    QCOMPARE(Foto(c.j.banco), antes);
    QCOMPARE(c.j.status(3), painel3);
    QCOMPARE(c.numero(), numero);
    if (!homens.isEmpty()) QCOMPARE(c.w.Consumo(0)->Texto(), homens);
    QVERIFY(c.w.Consumo(0)->Texto() != QStringLiteral("5"));
}

// Alterar starts from the report as stored now, not as the browse showed it.
void TstFormVedididuRegistro::alterarLeDeNovo() {
    Cena c;
    c.vaiPara(1);
    auto outro = c.j.dados.abre();
    // The browse read this report before the 7 was stored, so a 7 in the field can come only from
    // a new reading at Alterar.
    outro->executa("UPDATE VendaOrdemProd SET HomemConcreto = 7 WHERE NumRelatorio = 1");
    c.w.AlterandoRelatorio();
    QVERIFY(c.editando());
    QCOMPARE(c.w.Consumo(0)->Texto(), QStringLiteral("7"));
    c.w.Consumo(2)->DefineTexto("3");
    c.w.Gravando(0);
    // The save is accepted, unlike in gravacaoRecusada, because the other PC's change came before
    // the edit and is part of its starting point.
    QVERIFY(!c.editando());
    // Both changes must live together: the other PC's 7 men and this window's cement of 3. The
    // columns hold real numbers, so joining them as text gives "7.0 3.0".
    QCOMPARE(c.j.banco.valor("SELECT HomemConcreto || ' ' || ConsumoCimento FROM VendaOrdemProd WHERE NumRelatorio = 1")
                 .toString(),
             QStringLiteral("7.0 3.0"));
}

void TstFormVedididuRegistro::inicioDaEdicao_data() {
    QTest::addColumn<int>("prepara");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("titulo"); // of the refusal; empty when the edit starts
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("painel1");
    QTest::addColumn<QString>("painel3");
    // The counter already includes the report being typed: 3 stored gives 4/4, and none stored
    // gives 1/1 in the next row, though nothing has been written yet.
    QTest::newRow("incluir") << int(Padrao) << "incluir"
                             << ""
                             << ""
                             << "Inserindo novo registro"
                             << "Registro 4/4";
    QTest::newRow("incluir no vazio") << int(SemRelatorios) << "incluir"
                                      << ""
                                      << ""
                                      << "Inserindo novo registro"
                                      << "Registro 1/1";
    // A refused start leaves the browse where it was, on 2 of 3, and the first panel empty.
    QTest::newRow("incluir sem ordem aberta") << int(SemOrdensAbertas) << "incluir"
                                              << "Nenhuma Ordem de Fabricação"
                                              << "Não existe nenhuma Ordem de Fabricação para produzir."
                                              << ""
                                              << "Registro 2/3";
    QTest::newRow("alterar") << int(Padrao) << "alterar"
                             << ""
                             << ""
                             << "Alterando Registro"
                             << "Registro 2/3";
    QTest::newRow("alterar sem relatórios") << int(SemRelatorios) << "alterar"
                                            << "Alterar"
                                            << "Não tem nenhum registro"
                                            << ""
                                            << "Registro 0/0";
    // With nothing to delete the notice comes in place of the question, so the test queues no
    // answer.
    QTest::newRow("excluir sem relatórios") << int(SemRelatorios) << "excluir"
                                            << "Excluir Relatório de Produção"
                                            << "Não tem nenhum registro"
                                            << ""
                                            << "Registro 0/0";
}

void TstFormVedididuRegistro::inicioDaEdicao() {
    QFETCH(int, prepara);
    QFETCH(QString, acao);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    QFETCH(QString, painel1);
    QFETCH(QString, painel3);
    Cena c(static_cast<Prepara>(prepara));
    // With no reports there is no position to go to, and the move is skipped.
    if (c.w.TotalRegistros > 1) c.vaiPara(2);
    // The second tab is put in front so that an insert has to bring the first one back; otherwise
    // the tab check below would pass by itself.
    c.w.Pasta()->DefineAtual(1);
    const QStringList antes = Foto(c.j.banco);
    if (acao == "incluir") c.w.InserindoRelatorio();
    if (acao == "alterar") c.w.AlterandoRelatorio();
    if (acao == "excluir") c.w.ExcluindoRelatorio();
    QCOMPARE(c.j.status(3), painel3);
    // Holds for the refusals and for the edits that start: opening an edit writes nothing, so no
    // number is reserved for the new report.
    QCOMPARE(Foto(c.j.banco), antes);
    if (!titulo.isEmpty()) {
        QCOMPARE(c.mensagens(), 1);
        QCOMPARE(c.ultimoTitulo(), titulo);
        QCOMPARE(c.ultima()->texto, texto);
        QCOMPARE(c.ultima()->estilo, int(vb::Information));
        QVERIFY(!c.editando());
        return;
    }
    QCOMPARE(c.mensagens(), 0);
    QCOMPARE(c.j.status(1), painel1);
    QCOMPARE(comum::programa().EstaInserindo, acao == "incluir");
    QCOMPARE(comum::programa().EstaAlterando, acao == "alterar");
    QVERIFY(!c.w.NavegacaoVisivel());
    // Barra1 belongs to browsing and Barra2 to editing. They change places together with the row
    // of move buttons, which is hidden while an edit is open.
    QVERIFY(!c.j.menu().BarraVisivel("Barra1"));
    QVERIFY(c.j.menu().BarraVisivel("Barra2"));
    QVERIFY(c.w.NumeroRel()->hasFocus());
    if (acao == "incluir") {
        QCOMPARE(c.w.Pasta()->Atual(), 0);
        QVERIFY(c.w.NumeroRel()->EstaVazio());
        QCOMPARE(c.w.ListaProd()->ListCount(), 0);
        // A new report starts with the blank entry alone, in the items and in the copy, so
        // cancelling or saving cannot carry over lines of the report shown before.
        QCOMPARE(c.w.Itens.size(), 1);
        QCOMPARE(c.w.Guardados.size(), 1);
        // The bookmark is the place to return to on a cancel. With an empty browse there is none,
        // and it must stay without a value.
        QCOMPARE(c.w.MarcadorSalvo.has_value(), c.w.TotalRegistros > 0);
    } else {
        QCOMPARE(c.w.RelatorioAlterado, qint64(2));
        QCOMPARE(c.numero(), QStringLiteral("MAA-0002"));
        // The selection is looked at after the pending events have run. With the whole number
        // selected, typing replaces it.
        QCoreApplication::processEvents();
        QCOMPARE(c.w.NumeroRel()->selectedText(), QStringLiteral("MAA-0002"));
        QVERIFY(c.w.MarcadorSalvo.has_value());
    }
}

void TstFormVedididuRegistro::numeroVerificado_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("texto"); // the conflict's message; empty for none
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("painel3"); // after a conflict
    // Typed AA0002 meets the stored MAA0002 of report 2. The window gives up the insert and moves
    // to that report, hence position 2 of 3.
    QTest::newRow("inclusão com número existente") << "incluir"
                                                   << "AA0002" << TextoNumeroInclusao << "MAA-0002"
                                                   << "Registro 2/3";
    // The letters are raised before the comparison, so a lower-case number meets the same stored
    // one.
    QTest::newRow("inclusão com número em minúsculas") << "incluir"
                                                       << "aa0003" << TextoNumeroInclusao << "MAA-0003"
                                                       << "Registro 3/3";
    QTest::newRow("inclusão com número livre") << "incluir"
                                               << "AA0009"
                                               << ""
                                               << "MAA-0009"
                                               << "";
    QTest::newRow("alteração com número de outro") << "alterar"
                                                   << "AA0003" << TextoNumeroAlteracao << "MAA-0003"
                                                   << "Registro 3/3";
    // The report under edit holds this number itself, so it must be left out of the search;
    // otherwise leaving the field unchanged would end the edit.
    QTest::newRow("alteração com o próprio número") << "alterar"
                                                    << "AA0001"
                                                    << ""
                                                    << "MAA-0001"
                                                    << "";
}

void TstFormVedididuRegistro::numeroVerificado() {
    QFETCH(QString, acao);
    QFETCH(QString, numero);
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    QFETCH(QString, painel3);
    Cena c;
    c.vaiPara(1);
    const QStringList antes = Foto(c.j.banco);
    if (acao == "incluir") {
        c.w.InserindoRelatorio();
    } else {
        c.w.AlterandoRelatorio();
        // Something is altered first, so the edit that gets abandoned has a change to lose and the
        // unchanged photo says something.
        c.w.Consumo(0)->DefineTexto("9");
    }
    c.digitaNumero(numero);
    QCOMPARE(Foto(c.j.banco), antes);
    if (texto.isEmpty()) {
        QCOMPARE(c.mensagens(), 0);
        QVERIFY(c.editando());
        QCOMPARE(c.numero(), mostrado);
        return;
    }
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima()->texto, texto);
    QCOMPARE(c.ultimoTitulo(), TituloNumero);
    QCOMPARE(c.ultima()->estilo, int(vb::Information));
    // The edit is abandoned and the report holding the number shown.
    QVERIFY(!c.editando());
    // The flag raised by the conflict must be down again once the message has been dealt with and
    // the window is back to browsing.
    QVERIFY(!c.w.NumeroDuplicado);
    QVERIFY(c.w.NavegacaoVisivel());
    QVERIFY(c.j.menu().BarraVisivel("Barra1"));
    QVERIFY(!c.j.menu().BarraVisivel("Barra2"));
    QCOMPARE(c.numero(), mostrado);
    QCOMPARE(c.j.status(3), painel3);
    // The items shown are those of the report just moved to, with its own copy beside them.
    QCOMPARE(c.w.Itens, c.w.Guardados);
    // Leaving the field again while browsing checks nothing.
    c.digitaNumero("AA0001");
    // AA0001 does exist, so during an edit on this report it would bring a second message. The
    // count staying at 1 shows the check is tied to the edit.
    QCOMPARE(c.mensagens(), 1);
}

void TstFormVedididuRegistro::verificaDados_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("linha"); // "" none open, "completa", "incompleta"
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("foco"); // objectName of the field given the focus
    // The final \r belongs to the expected text, here and in the date's message.
    const QString numero = QStringLiteral("Número do relatório incorreto.\rÉ necessário corrigir.\r");
    const QString data = QStringLiteral("Data do relatório não válida.\r");
    QTest::newRow("tudo certo") << "AA0009"
                                << "15-03-2009"
                                << ""
                                << ""
                                << ""
                                << "";
    // One digit short of a whole number: AA000 where AA0009 is complete.
    QTest::newRow("número incompleto") << "AA000"
                                       << "15-03-2009"
                                       << "" << numero << "Número do Relatório incorreto"
                                       << "NumeroRel";
    QTest::newRow("número vazio") << ""
                                  << "15-03-2009"
                                  << "" << numero << "Número do Relatório incorreto"
                                  << "NumeroRel";
    // A date box holding no date: the common date message, before the number's check.
    QTest::newRow("data impossível")
        << "AA000"
        << "31-02-2009"
        << "" << "\"31-02-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa." << "Data inválida"
        << "DataVedididu";
    // An empty date passes the box's own check, as no wrong date is written in it, and is stopped
    // by the report's check with a different text from the row above.
    QTest::newRow("data vazia") << "AA0009"
                                << ""
                                << "" << data << "Data inválida"
                                << "DataVedididu";
    // The line could be saved as it is, so the user is asked to choose between its two buttons. No
    // field is at fault, and the empty focus name skips that check.
    QTest::newRow("linha completa em edição") << "AA0009"
                                              << "15-03-2009"
                                              << "completa"
                                              << "Tem que teclar o botão Gravar Item\rou Cancelar, para prosseguir."
                                              << "Teclar Gravar ou Cancelar?"
                                              << "";
    // The order is the field left empty, so it is the one that takes the focus.
    QTest::newRow("linha incompleta em edição")
        << "AA0009"
        << "15-03-2009"
        << "incompleta"
        << "Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\rcancelar a operação."
        << "Preencher Campo ou Cancelar"
        << "Combo0";
}

void TstFormVedididuRegistro::verificaDados() {
    QFETCH(QString, numero);
    QFETCH(QString, data);
    QFETCH(QString, linha);
    QFETCH(QString, texto);
    QFETCH(QString, titulo);
    QFETCH(QString, foco);
    Cena c;
    c.w.InserindoRelatorio();
    c.w.NumeroRel()->DefineTexto(numero);
    c.w.DataVedididu()->DefineTexto(data);
    if (!linha.isEmpty()) {
        QVERIFY(c.w.Editor());
        // The line is opened through the editor, as its button does, because VerificaDados looks
        // at whether a line is still open and not at the items already entered.
        c.w.Editor()->Clique(0); // "Novo Item"
        QVERIFY(c.w.Editor()->Aberta());
        if (linha == "completa") {
            c.w.Combo(0)->DefineTexto("FAA-0003");
            c.w.Combo(1)->DefineTexto("Poste");
            c.w.QdeProd()->DefineTexto("1");
        } else {
            // Only the order is emptied: one missing field is enough for the line to count as
            // incomplete.
            c.w.Combo(0)->DefineTexto(QString());
        }
    }
    // Starting from the second tab proves that the check brings the first to the front, in the row
    // where everything is right as well.
    c.w.Pasta()->DefineAtual(1);
    c.w.VerificaDados();
    QCOMPARE(c.w.Pasta()->Atual(), 0);
    // VerificaDados returns nothing here; its verdict is left in DadosOk, which must be false
    // whenever a message was shown.
    QCOMPARE(c.w.DadosOk, texto.isEmpty());
    if (texto.isEmpty()) {
        QCOMPARE(c.mensagens(), 0);
        return;
    }
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima()->texto, texto);
    QCOMPARE(c.ultimoTitulo(), titulo);
    // The quoted date opens the date box's own message, which comes as an exclamation. The
    // report's messages are information.
    QCOMPARE(c.ultima()->estilo, int(texto.startsWith(QLatin1Char('"')) ? vb::Exclamation : vb::Information));
    if (!foco.isEmpty()) {
        auto* campo = c.w.findChild<QWidget*>(foco);
        QVERIFY(campo);
        QWidget* focado = QApplication::focusWidget();
        // A field may be made of an outer widget and an inner editor. The name finds the outer one
        // and the focus may sit on the inner, so either is accepted.
        QVERIFY2(focado && (focado == campo || campo->isAncestorOf(focado)), qPrintable(foco));
    }
    // Nothing is lost: the report stays as typed.
    QVERIFY(comum::programa().EstaInserindo);
    // Compared in the typed form, so an incomplete or empty number is seen exactly as entered,
    // without the fixed letter and hyphen of the shown form.
    QCOMPARE(c.w.NumeroRel()->TextoBruto(), numero);
}

void TstFormVedididuRegistro::gravaNovo_data() {
    QTest::addColumn<int>("prepara");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("painel3");
    QTest::addColumn<bool>("fecha"); // the line completes FAA0003 (without report 3 it still owes 1)
    // The seeded dates are 20-01, 10-02 and 25-02-2009, so 15-03 comes last, at 4 of 4.
    QTest::newRow("por último") << int(Padrao) << "15-03-2009"
                                << "Registro 4/4" << true;
    // 01-02 falls between the first two dates: the new report has the highest number but position
    // 2, so the window has to find it by its row and cannot assume the end.
    QTest::newRow("entre os outros") << int(Padrao) << "01-02-2009"
                                     << "Registro 2/4" << true;
    QTest::newRow("o primeiro de todos") << int(SemRelatorios) << "01-02-2009"
                                         << "Registro 1/1" << false;
}

void TstFormVedididuRegistro::gravaNovo() {
    QFETCH(int, prepara);
    QFETCH(QString, data);
    QFETCH(QString, painel3);
    QFETCH(bool, fecha);
    Cena c(static_cast<Prepara>(prepara));
    const int antes = c.relatorios();
    c.w.InserindoRelatorio();
    QVERIFY(c.editando());
    // Typed in lower case and stored as MAB0004: the letters are raised and the fixed M put in
    // front.
    c.w.NumeroRel()->DefineTexto("ab0004");
    c.w.DataVedididu()->DefineTexto(data);
    c.w.Consumo(0)->DefineTexto("2");
    // The decimal comma typed must reach the database as 12.5.
    c.w.Consumo(2)->DefineTexto("12,5");
    // What the line entry leaves for a line of the last 4 Poste of FAA0003 (sale 2).
    c.w.Itens.append(Item("FAA-0003", "Poste", 4, 0, 101, 2, 3, 1));
    // The items and the list on screen are separate, and the line entry would feed both, so the
    // test does too. The new line is item 1, after the blank one.
    c.w.ListaProd()->InsertRow(producao::LinhaDoItem(c.w.Itens[1]));
    c.w.Gravando(0);
    QCOMPARE(c.mensagens(), 0);
    QVERIFY(!c.editando());
    QCOMPARE(c.relatorios(), antes + 1);
    // The report's internal number is given by the save, and the newest row has the highest.
    const qint64 novo = c.j.banco.valor("SELECT MAX(NumRelatorio) FROM VendaOrdemProd").toLongLong();
    QCOMPARE(c.w.RelatorioAtual, novo);
    // The date goes in as day-month-year and is stored year first, so the expected text is
    // converted: 15-03-2009 becomes 2009-03-15.
    QCOMPARE(c.j.banco
                 .valor("SELECT NumeroDocto || ' ' || DataEmissao || ' ' || HomemConcreto || ' ' || ConsumoCimento "
                        "FROM VendaOrdemProd WHERE NumRelatorio = ?",
                        {novo})
                 .toString(),
             QStringLiteral("MAB0004 %1 2.0 12.5").arg(QDate::fromString(data, "dd-MM-yyyy").toString(Qt::ISODate)));
    // Found by the new number and the stored form of the order, without the hyphen used on screen.
    QCOMPARE(
        c.j.banco
            .valor("SELECT QdeVedididu FROM VendaVedididu WHERE NumRelatorio = ? AND NumeroDocto = 'FAA0003'", {novo})
            .toDouble(),
        4.0);
    // When the whole of sale 2 is made its order closes and is no longer offered.
    QCOMPARE(c.j.banco.valor("SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = 3").toInt(), fecha ? -1 : 0);
    // Procura gives 0 when the text is not in the list, so a closed order must be missing from the
    // combo and an open one must still be found.
    QCOMPARE(c.w.Combo(0)->Procura("FAA-0003") == 0, fecha);
    // Shown from the database, bands and browse back, and found again by a browse.
    QCOMPARE(c.numero(), QStringLiteral("MAB-0004"));
    QCOMPARE(c.w.DataVedididu()->Texto(), data);
    // What the order still owes is the save's own count, not the line entry's: 1 without report 3.
    QCOMPARE(c.linhas(), QStringList{QStringLiteral("FAA-0003\tPoste\tpeça\t4\t%1\t101\t2\t3\t1").arg(fecha ? 0 : 1)});
    QCOMPARE(c.j.status(3), painel3);
    QVERIFY(c.w.NavegacaoVisivel());
    QVERIFY(c.j.menu().BarraVisivel("Barra1"));
    QVERIFY(!c.j.menu().BarraVisivel("Barra2"));
    // Once saved there is nowhere to go back to. A bookmark left here would belong to the browse
    // as it was before the new report.
    QVERIFY(!c.w.MarcadorSalvo);
    // Leaving and coming back by position shows that the reloaded browse holds the new report in
    // the place the counter gave it.
    const int posicao = c.w.RegistroAtual;
    c.vaiPara(1);
    c.vaiPara(posicao);
    QCOMPARE(c.numero(), QStringLiteral("MAB-0004"));
    QCOMPARE(c.j.status(3), painel3);
}

void TstFormVedididuRegistro::regravaSemMudancaSoCabecalho() {
    Cena c;
    c.vaiPara(1);
    const QStringList antes = Foto(c.j.banco);
    // The lines are not touched during this edit, so the save must leave them alone. Deleting and
    // writing them again could change their row ids, and the photo would show it.
    c.w.AlterandoRelatorio();
    c.w.Consumo(0)->DefineTexto("5");
    c.w.Gravando(0);
    QCOMPARE(c.mensagens(), 0);
    QVERIFY(!c.editando());
    QStringList depois = Foto(c.j.banco);
    // Only the header's HomemConcreto moved; the lines keep their rows.
    QCOMPARE(depois.size(), antes.size());
    QStringList diferentes;
    // Comparing by index is right because the sizes were found equal and the rows come in a fixed
    // order; an added or missing row would shift all those after it.
    for (int i = 0; i < antes.size(); ++i)
        if (antes[i] != depois[i]) diferentes << depois[i];
    QCOMPARE(diferentes.size(), 1);
    // The one differing row is the header of report 1: table, row id 1, NumRelatorio 1 and its
    // number. Stock, sale items and orders kept their values.
    QVERIFY2(diferentes[0].startsWith("VendaOrdemProd|1|1|MAA0001|"), qPrintable(diferentes[0]));
    QCOMPARE(c.w.Consumo(0)->Texto(), QStringLiteral("5"));
    QCOMPARE(c.j.status(3), QStringLiteral("Registro 1/3"));
}

void TstFormVedididuRegistro::cancela_data() {
    QTest::addColumn<int>("prepara");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("painel3");
    QTest::newRow("alteração com linhas mudadas") << int(Padrao) << "alterar" << 1 << "MAA-0001"
                                                  << "Registro 1/3";
    QTest::newRow("inclusão volta ao relatório de antes") << int(Padrao) << "incluir" << 2 << "MAA-0002"
                                                          << "Registro 2/3";
    // Position 0 stands for no report: the move is skipped and the window must end blank, at 0/0.
    QTest::newRow("inclusão sem relatório algum") << int(SemRelatorios) << "incluir" << 0 << ""
                                                  << "Registro 0/0";
}

void TstFormVedididuRegistro::cancela() {
    QFETCH(int, prepara);
    QFETCH(QString, acao);
    QFETCH(int, posicao);
    QFETCH(QString, mostrado);
    QFETCH(QString, painel3);
    Cena c(static_cast<Prepara>(prepara));
    if (posicao > 0) c.vaiPara(posicao);
    const QStringList antes = Foto(c.j.banco);
    // A copy taken before the edit, since the window's own Guardados could change with it and
    // would then agree with anything.
    const producao::ItensRelatorio guardados = c.w.Guardados;
    if (acao == "alterar") {
        c.w.AlterandoRelatorio();
        // A line raised and one added, as the line entry leaves them.
        c.w.Alteracao.AlterandoItem(c.w.RelatorioAtual, "FAA0001", 101);
        // Poste goes from 4 made and 6 owed to 10 and 0, the whole of what is available, and the
        // added Viga takes position 2. Both a changed and a new line have to disappear on the
        // cancel.
        c.w.Itens[1].QdeProduzida = 10;
        c.w.Itens[1].QdeFalta = 0;
        c.w.Itens[1].Alterado = true;
        c.w.Itens.append(Item("FAA-0004", "Viga", 2, 0, 102, 0, 4, 2));
    } else {
        c.w.InserindoRelatorio();
        c.w.Itens.append(Item("FAA-0004", "Viga", 2, 0, 102, 0, 4, 1));
    }
    c.w.NumeroRel()->DefineTexto("AA0077");
    c.w.Consumo(0)->DefineTexto("8");
    // Gravando takes 1 for the cancel and 0 for the save.
    c.w.Gravando(1);
    QCOMPARE(Foto(c.j.banco), antes);
    QCOMPARE(c.mensagens(), 0);
    QVERIFY(!c.editando());
    // AlterandoItem above noted an order as touched. Left in place, that note would reach the next
    // edit.
    QVERIFY(c.w.Alteracao.ordens().isEmpty());
    // An emptied number field is judged by its typed form, because the shown form may still carry
    // the fixed characters.
    QCOMPARE(c.w.NumeroRel()->TextoBruto().isEmpty() ? QString() : c.numero(), mostrado);
    QCOMPARE(c.j.status(3), painel3);
    // With no report ever shown the copy may hold nothing at all, but after the cancel there must
    // be exactly the blank entry that the line code counts on.
    QCOMPARE(c.w.Itens, guardados.isEmpty() ? producao::ItensRelatorio{ItemRelatorio{}} : guardados);
    QCOMPARE(c.w.Itens, c.w.Guardados);
    QVERIFY(c.j.menu().BarraVisivel("Barra1"));
    if (posicao == 0) {
        QCOMPARE(c.w.Consumo(0)->Texto(), QString());
        QCOMPARE(c.w.ListaProd()->ListCount(), 0);
    }
}

void TstFormVedididuRegistro::numeroTomadoAntesDaGravacao_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inclusão") << "incluir" << TextoNumeroInclusao;
    QTest::newRow("alteração") << "alterar" << TextoNumeroAlteracao;
}

void TstFormVedididuRegistro::numeroTomadoAntesDaGravacao() {
    QFETCH(QString, acao);
    QFETCH(QString, texto);
    Cena c;
    c.vaiPara(1);
    if (acao == "incluir")
        c.w.InserindoRelatorio();
    else
        c.w.AlterandoRelatorio();
    // The number is free at this moment, so the check on leaving the field passes and the edit
    // goes on. What follows tests the second check, made by the save.
    c.digitaNumero("AA0005");
    c.w.DataVedididu()->DefineTexto("15-03-2009");
    QCOMPARE(c.mensagens(), 0);
    // Another PC saves the number after the window's check.
    auto outro = c.j.dados.abre();
    outro->executa("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao) VALUES ('MAA0005', '2009-03-01')");
    // The other PC's report is in the photo, so the equality below means the refused save added
    // nothing.
    const QStringList antes = Foto(c.j.banco);
    c.w.Gravando(0);
    QCOMPARE(Foto(c.j.banco), antes);
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima()->texto, texto);
    QCOMPARE(c.ultimoTitulo(), TituloNumero);
    // The edit stays, as typed, for another number.
    QCOMPARE(comum::programa().EstaInserindo, acao == "incluir");
    QCOMPARE(comum::programa().EstaAlterando, acao == "alterar");
    QCOMPARE(c.numero(), QStringLiteral("MAA-0005"));
    QCOMPARE(c.w.DataVedididu()->Texto(), QStringLiteral("15-03-2009"));
    QVERIFY(c.j.menu().BarraVisivel("Barra2"));
    // Another number then saves.
    c.w.NumeroRel()->DefineTexto("AA0006");
    // The refused save must leave no lock, flag or open transaction that would stop this second
    // one.
    c.w.Gravando(0);
    QVERIFY(!c.editando());
    QCOMPARE(c.numero(), QStringLiteral("MAA-0006"));
}

void TstFormVedididuRegistro::exclui_data() {
    QTest::addColumn<int>("prepara");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("painel3");
    // The report after the deleted one takes its place, so the position stays at 2 while the total
    // drops.
    QTest::newRow("do meio") << int(Padrao) << 2 << int(vb::Yes) << "MAA-0003"
                             << "Registro 2/2";
    // With none after it, the window falls back to the new last report.
    QTest::newRow("o último") << int(Padrao) << 3 << int(vb::Yes) << "MAA-0002"
                              << "Registro 2/2";
    QTest::newRow("o primeiro") << int(Padrao) << 1 << int(vb::Yes) << "MAA-0002"
                                << "Registro 1/2";
    QTest::newRow("resposta não") << int(Padrao) << 2 << int(vb::No) << "MAA-0002"
                                  << "Registro 2/3";
    QTest::newRow("o único") << int(SoUmRelatorio) << 1 << int(vb::Yes) << ""
                             << "Registro 0/0";
}

void TstFormVedididuRegistro::exclui() {
    QFETCH(int, prepara);
    QFETCH(int, posicao);
    QFETCH(int, resposta);
    QFETCH(QString, mostrado);
    QFETCH(QString, painel3);
    Cena c(static_cast<Prepara>(prepara));
    c.vaiPara(posicao);
    // Read before the deletion, because the window moves on to another report afterwards.
    const qint64 excluido = c.w.RelatorioAtual;
    const QStringList antes = Foto(c.j.banco);
    const double produzida = c.j.banco.valor("SELECT SUM(QdeProduzida) FROM VendaProdutos WHERE Codigo = 1").toDouble();
    // The answer is queued beforehand: the question is asked and answered inside
    // ExcluindoRelatorio, with no chance to reply from here.
    c.j.falsos.mensagens.respostas.enqueue(resposta);
    c.w.ExcluindoRelatorio();
    // value(0) gives an empty message if none was shown, so a missing question fails the
    // comparisons instead of reading beyond the list.
    const comum::teste::MensagemMostrada pergunta = c.j.falsos.mensagens.mostradas.value(0);
    QCOMPARE(pergunta.texto, QStringLiteral("Deseja apagar este relatório?"));
    QCOMPARE(pergunta.titulo, QStringLiteral("Excluir Relatório de Produção"));
    // The second button, No, is the default, so a hasty Enter does not delete.
    QCOMPARE(pergunta.estilo, int(vb::YesNo | vb::Question | vb::DefaultButton2));
    QCOMPARE(c.j.status(3), painel3);
    if (resposta == vb::No) {
        QCOMPARE(Foto(c.j.banco), antes);
        QCOMPARE(c.numero(), mostrado);
        return;
    }
    QCOMPARE(c.j.banco.valor("SELECT COUNT(*) FROM VendaVedididu WHERE NumRelatorio = ?", {excluido}).toInt(), 0);
    QCOMPARE(c.j.banco.valor("SELECT COUNT(*) FROM VendaOrdemProd WHERE NumRelatorio = ?", {excluido}).toInt(), 0);
    // The deleted lines no longer count as made (reports 1 and 2 are of sale 1).
    const double feitas[] = {0, 4, 2, 0};
    QCOMPARE(c.j.banco.valor("SELECT SUM(QdeProduzida) FROM VendaProdutos WHERE Codigo = 1").toDouble(),
             produzida - feitas[excluido]);
    if (mostrado.isEmpty()) {
        // The question and then the notice that the last record is going.
        QCOMPARE(c.mensagens(), 2);
        QCOMPARE(c.ultima()->texto, QStringLiteral("Excluindo o último Registro"));
        QCOMPARE(c.ultimoTitulo(), QStringLiteral("Excluindo Relatório de Produção"));
        QVERIFY(c.w.NumeroRel()->EstaVazio());
        QCOMPARE(c.w.ListaProd()->ListCount(), 0);
        QCOMPARE(c.w.Consumo(0)->Texto(), QString());
        QCOMPARE(c.w.Itens.size(), 1);
        QCOMPARE(c.w.RegistroAtual, 0);
    } else {
        QCOMPARE(c.mensagens(), 1);
        QCOMPARE(c.numero(), mostrado);
        // The cursor and the report shown must agree, since the next command acts on
        // RelatorioAtual while the moves start from the cursor.
        QCOMPARE(c.w.RelatorioAtual, c.w.DadosOrdem()->inteiro("NumRelatorio"));
    }
}

void TstFormVedididuRegistro::pelosComandosDaIncluirAExcluir() {
    Cena c;
    const QStringList inicio = Foto(c.j.banco);
    // Sets the choice and then emits the signal by hand, as the line entry reacts to a user's
    // choice and a value set by code is not one. A failed check in here leaves the lambda and not
    // the test, which goes on with its next step.
    const auto escolhe = [](comum::CaixaEntrada* caixa, const QString& texto) {
        const int posicao = caixa->Procura(texto);
        QVERIFY2(posicao > 0, qPrintable(texto));
        caixa->DefineSelecionado(posicao);
        Q_EMIT caixa->escolheu(posicao);
    };
    // Quantity made in sale 2. It starts at 1, from report 3, and the order asks for 5.
    const auto produzida = [&c] {
        return c.j.banco.valor("SELECT QdeProduzida FROM VendaProdutos WHERE Codigo = 2").toDouble();
    };
    const auto fechada = [&c] {
        return c.j.banco.valor("SELECT Produzido FROM VendaOrdemFabrica WHERE NumOrdem = 3").toInt() != 0;
    };

    // A new report with the 4 Poste FAA0003 still owes, through the line entry.
    QVERIFY(c.j.clica("ID_Incluir"));
    c.w.NumeroRel()->DefineTexto("AA0004");
    c.w.DataVedididu()->DefineTexto("15-03-2009");
    // The same button has two roles: the first click opens a new line, the second, further down,
    // saves it.
    c.w.BotaoProd(0)->click();
    escolhe(c.w.Combo(0), "FAA-0003");
    escolhe(c.w.Combo(1), "Poste");
    // The quantity is proposed by the window and not typed: 5 ordered less the 1 of report 3.
    QCOMPARE(c.w.QdeProd()->Valor(), 4.0);
    c.w.BotaoProd(0)->click(); // "Gravar Item"
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 0);
    QVERIFY(!c.editando());
    QCOMPARE(c.j.status(3), QStringLiteral("Registro 4/4"));
    // 1 of report 3 plus the 4 now saved. That is all of the order, so it closes.
    QCOMPARE(produzida(), 5.0);
    QVERIFY(fechada());
    // The saved report's line shown with its order's customer and sale.
    QCOMPARE((QStringList{c.w.Campo(0)->Texto(), c.w.Campo(1)->Texto()}), (QStringList{"Beta Engenharia", "PAA-0002"}));

    // Lowered to 2: the order owes 2 again and is reopened; nothing of the first save is left over.
    QVERIFY(c.j.clica("ID_Alterar"));
    // The line has to be selected first, as the alter button works on the selected row.
    c.w.ListaProd()->DefineListIndex(0);
    c.w.BotaoProd(1)->click(); // "Alterar Item"
    c.w.QdeProd()->setText("2");
    c.w.BotaoProd(0)->click();
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 0);
    // The first save's 4 must be taken back before the 2 is added: 1 + 2 = 3. Adding on top would
    // give 7.
    QCOMPARE(produzida(), 3.0);
    QVERIFY(!fechada());
    QCOMPARE(c.linhas(), QStringList{"FAA-0003\tPoste\tpeça\t2\t2\t101\t2\t3\t1"});

    // Deleted: the factory is as it was.
    c.j.falsos.mensagens.respostas.enqueue(vb::Yes);
    QVERIFY(c.j.clica("ID_Excluir"));
    QCOMPARE(c.j.status(3), QStringLiteral("Registro 3/3"));
    QCOMPARE(c.numero(), QStringLiteral("MAA-0003"));
    QCOMPARE(c.w.Campo(0)->Texto(), QStringLiteral("Beta Engenharia"));
    // The strongest check of the test: insert, alter and delete together must cancel out in
    // headers, lines, sale items, orders and stock, row ids included.
    QCOMPARE(Foto(c.j.banco), inicio);
}

void TstFormVedididuRegistro::falhaNaoMudaNada_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("causa"); // "gatilho": a write fails at the end; "ciclo": a circular composition
    QTest::addColumn<QString>("titulo");
    QTest::newRow("gravação, falha de escrita") << "gravar"
                                                << "gatilho"
                                                << "Tratamento de Erros";
    QTest::newRow("gravação, composição circular") << "gravar"
                                                   << "ciclo"
                                                   << "Composição circular";
    QTest::newRow("exclusão, falha de escrita") << "excluir"
                                                << "gatilho"
                                                << "Tratamento de Erros";
    QTest::newRow("exclusão, composição circular") << "excluir"
                                                   << "ciclo"
                                                   << "Composição circular";
}

void TstFormVedididuRegistro::falhaNaoMudaNada() {
    QFETCH(QString, acao);
    QFETCH(QString, causa);
    QFETCH(QString, titulo);
    Cena c;
    c.vaiPara(1);
    // RAISE(ABORT) undoes the failing statement alone; what the transaction wrote before it stays
    // until a rollback. The unchanged photo below therefore shows that the window's command rolls
    // everything back.
    if (causa == "gatilho") {
        // The orders are set last: stock, lines and sale items have moved by then.
        c.j.banco.executa("CREATE TRIGGER falha BEFORE UPDATE ON VendaOrdemFabrica "
                          "BEGIN SELECT RAISE(ABORT, 'falha'); END");
    } else {
        // Poste made of itself is the shortest circle possible, and report 1 makes Poste, so both
        // commands meet it.
        c.j.banco.executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 101");
        c.j.banco.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 101, 1)");
    }
    // Taken after the trigger or the composition is in place, so that preparation does not count
    // as a change.
    const QStringList antes = Foto(c.j.banco);
    if (acao == "gravar") {
        c.w.AlterandoRelatorio();
        c.w.Consumo(0)->DefineTexto("7");
        // 4 and 6 become 6 and 4, still 10 together. A line has to change because a save of the
        // header alone leaves the orders untouched, as regravaSemMudancaSoCabecalho shows, and the
        // trigger would not fire.
        c.w.Itens[1].QdeProduzida = 6;
        c.w.Itens[1].QdeFalta = 4;
        c.w.Itens[1].Alterado = true;
        c.w.Gravando(0);
    } else {
        c.j.falsos.mensagens.respostas.enqueue(vb::Yes);
        c.w.ExcluindoRelatorio();
    }
    // A transaction left open would take in whatever the window writes next, and could lose it
    // later, so the level must be back at zero.
    QCOMPARE(c.j.banco.nivelTransacao(), 0);
    QCOMPARE(Foto(c.j.banco), antes);
    QCOMPARE(c.ultimoTitulo(), titulo);
    // The common error message names the routine that failed, which differs between save and
    // delete. The circular composition has a message of its own, judged by its title.
    if (causa == "gatilho")
        QVERIFY2(c.ultima()->texto.contains(acao == "gravar" ? "Rotina em que houve o erro: Gravando\r"
                                                             : "Rotina em que houve o erro: Excluindo Registro\r"),
                 qPrintable(c.ultima()->texto));
    if (acao == "gravar") {
        // The edit stays as typed, for a retry or a cancel.
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(c.w.Consumo(0)->Texto(), QStringLiteral("7"));
        QCOMPARE(c.w.Itens[1].QdeProduzida, 6.0);
        QVERIFY(c.j.menu().BarraVisivel("Barra2"));
    } else {
        // A failed delete has no edit to keep open: the window stays browsing on the same report,
        // with the counter unchanged.
        QVERIFY(!c.editando());
        QCOMPARE(c.numero(), QStringLiteral("MAA-0001"));
        QCOMPARE(c.j.status(3), QStringLiteral("Registro 1/3"));
    }
}

// Supplies main with a QApplication, which the widgets need. The moc file comes after it because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstFormVedididuRegistro)
#include "tst_form_vedididu_registro.moc"
