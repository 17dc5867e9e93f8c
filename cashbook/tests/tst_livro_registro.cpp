// The cash book's entry record on the window: the day list's cells and running balance, an entry
// shown and read back, the category boxes, the save check, insert, alter, cancel and delete, and
// failures that leave the entry being typed as it was. The rows each command writes are the
// core's (tested there, under the crash harness); here the window's part: what it hands over
// and what it shows afterwards.
#include "core/VB.h"
#include "tst_janela_livro.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>

using caixa::Livro;
using comum::Moeda;
namespace vb = comum::vb;

namespace {

// A test names a day by its number alone; the sample entries listed below are all in March 2009.
QDate D(int dia) {
    return QDate(2009, 3, dia);
}

// Amounts in whole cents: M(109960) is 1.099,60. An expected balance with more decimals, such as
// -124,835, is written with deDezMilesimos instead, as -1248350.
Moeda M(qint64 centavos) {
    return Moeda::deCentavos(centavos);
}

// The starting books a test can ask for. In the data tables a value travels as int and is cast
// back with Prepara(preparo).
enum Prepara { Marco, ContaApagada, UmLancamento, Vazio };

// Returns the filling step instead of running it: JanelaLivro is handed the function and applies
// it to its own database. p is captured by value because the function outlives this call.
std::function<void(comum::BancoDados&)> Dados(Prepara p) {
    return [p](comum::BancoDados& b) {
        // The empty book has no entries but an opening balance of 1.000,00, so the tests on it can
        // expect "Saldo 1.000,00". Returning here keeps the sample entries out.
        if (p == Vazio) {
            b.executa("UPDATE DadosEmpresa SET SaldoCaixa = 1000");
            return;
        }
        // The sample book goes in first, since the two deletions below take rows out of it.
        teste::LivroMarco(b);
        // "Propaganda", the account of the payments 0,50 "Café", 0,10 and 0,20.
        if (p == ContaApagada) b.executa("DELETE FROM NivelCategoria2 WHERE Codigo = 20");
        // Leaves only entry 7, of 12 March, so that deleting it empties the book.
        if (p == UmLancamento) b.executa("DELETE FROM Ordalim WHERE Codigo <> 7");
    };
}

// Every entry as stored, in code order.
QStringList Foto(comum::BancoDados& b) {
    QStringList linhas;
    // Every column the tests care about is read, in code order, so comparing two photos shows a
    // row added, removed or altered. The loop's 9 must follow the number of columns here; a NULL
    // becomes an empty text.
    QSqlQuery q =
        b.consulta("SELECT Codigo, CodVendaCompra, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca "
                   "FROM Ordalim ORDER BY Codigo");
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < 9; ++i)
            c << q.value(i).toString();
        linhas << c.join('|');
    }
    return linhas;
}

// The window loaded, shown and active, so the focus moves as the user's does.
struct Cena {
    // j must stay declared before w: members are initialised in this order, and w refers to the
    // window that j owns or holds.
    teste::JanelaLivro j;
    Livro& w;

    // Showing and waiting come before any test step, because QApplication::focusWidget() gives the
    // expected box only while the window is active. A window that does not become active gives a
    // warning here, and the focus checks fail later on.
    explicit Cena(Prepara p = Marco) : j(Dados(p)), w(*j.janela) {
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) qWarning("janela não ativou");
    }
    // The day drawn as a day step lands on it.
    void vaiPara(const QDate& dia, const QString& visao = QStringLiteral("ID_Todos")) {
        // The view and the day are set before the days are counted, and PreenchendoDia comes last
        // because it draws from this state. With CodigoAtual at 0 no entry is asked for, and the
        // first row is shown. In the sample book D(9) gives day 3 of 4: the days are 2, 5, 9 and
        // 12.
        w.Visao = visao;
        w.DiaAtual = dia;
        w.CodigoAtual = 0;
        const caixa::Dias d = caixa::DiasDistintos(j.banco, w.VisaoAtual(), dia);
        w.TotalDias = d.Total;
        w.PosicaoDia = d.Posicao;
        w.PreenchendoDia();
    }
    // A row picked by the user while browsing.
    void escolheLinha(int linha) {
        // The index is set first and the signal then sent by hand in place of the user's click, so
        // the window finds the new row already current. The event loop runs once before the test
        // looks at the result.
        w.Lista()->DefineListIndex(linha);
        Q_EMIT w.Lista()->escolheu(linha);
        QCoreApplication::processEvents();
    }
    // Each row is one text with its six cells split by tabs, the two hidden ones included:
    // "02-03-2009\tCafé\t0,50\t \t20\t2" ends in account 20 and entry 2.
    QStringList linhas() const {
        QStringList l;
        for (int i = 0; i < w.Lista()->ListCount(); ++i)
            l << w.Lista()->List(i);
        return l;
    }
    // The form in a fixed order: date, group, account, history, kind, amount. Tests pick from it
    // by index, such as caixas()[3] for the history. "Saída" stands for the first radio button
    // being off.
    QStringList caixas() const {
        return {w.TextoC(0)->Texto(),
                w.TextoC(1)->Texto(),
                w.TextoC(2)->Texto(),
                w.TextoC(3)->Texto(),
                w.TipoOperacao(0)->isChecked() ? "Entrada" : "Saída",
                w.Valor()->Texto()};
    }
    // A pick from a box's list, as the user makes it.
    bool escolhe(comum::CaixaEntrada* caixa, const QString& texto) {
        // Positions in a box's list count from 1, so 0 or less means the text is not there. The
        // caller gets false and fails in its own QVERIFY.
        const int posicao = caixa->Procura(texto);
        if (posicao <= 0) return false;
        caixa->DefineSelecionado(posicao);
        Q_EMIT caixa->escolheu(posicao);
        return true;
    }
    // The group must be picked first, because that pick fills the account list the second one
    // searches. If the group is not found, the account is not tried.
    bool categoria(const QString& grupo, const QString& conta) {
        return escolhe(w.TextoC(1), grupo) && escolhe(w.TextoC(2), conta);
    }
    // Counts every box shown since the scene began, so a refusal followed by a good save still
    // gives 1.
    int mensagens() const { return int(j.falsos.mensagens.mostradas.size()); }
    const comum::teste::MensagemMostrada& ultima() const { return j.falsos.mensagens.ultima(); }
    bool editando() const { return comum::programa().Editando(); }
    // The column name is put into the text because SQL cannot bind a name; the entry's code is
    // bound as a value.
    QVariant campo(qint64 codigo, const char* coluna) const {
        return j.banco.valor(QStringLiteral("SELECT %1 FROM Ordalim WHERE Codigo = ?").arg(QLatin1String(coluna)),
                             {codigo});
    }
};

} // namespace

// Qt runs a test once per row of the slot of the same name ending in _data. Each run builds its
// own Cena, and expectations such as code 8 for a new entry count on starting from the seven
// sample entries.
class TstLivroRegistro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colunas();
    void listaDoDia_data();
    void listaDoDia();
    void mostraELeDeVolta();
    void alteraValor_data();
    void alteraValor();
    void alteraLancamentoDeVenda();
    void gravaNovoEmOutroDia();
    void gravaNaVisaoDeEntradas();
    void categorias();
    void trocaDeTipoEsvaziaCategorias();
    void verificacao_data();
    void verificacao();
    void dataDigitada_data();
    void dataDigitada();
    void cancela_data();
    void cancela();
    void exclui_data();
    void exclui();
    void excluiSemLinha();
    void contaApagada();
    void falhaNaGravacao_data();
    void falhaNaGravacao();
    void outroPC_data();
    void outroPC();
};

// Six columns exist but four are seen: the last two carry the account's and the entry's codes,
// which the other tests read through the list.
void TstLivroRegistro::colunas() {
    Cena c;
    comum::ListaLinhas* l = c.w.Lista();
    QCOMPARE(l->columnCount(), 6);
    const QStringList titulos{"Data", "Histórico", "Saída", "Entrada"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(l->model()->headerData(i, Qt::Horizontal).toString(), titulos[i]);
        // The role holds a set of flags, so only the horizontal centring bit is tested and a
        // vertical flag beside it does no harm.
        QVERIFY(l->model()->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter);
        QVERIFY(!l->isColumnHidden(i));
    }
    QVERIFY(l->isColumnHidden(4));
    QVERIFY(l->isColumnHidden(5));
    // Whole-number division: the widths expected are 321 and 120 pixels.
    QCOMPARE(l->columnWidth(1), 4820 / 15);
    QCOMPARE(l->columnWidth(2), 1800 / 15);
    // Leaves a picture of the window in the temporary folder. The result of the save is not
    // checked, so the test does not depend on it.
    c.w.grab().save(QDir::tempPath() + "/L3-livro-registro.png");
}

// Each row gives a view and a day, then the list's rows, the balance before and after the day, and
// the balance shown at each row.
void TstLivroRegistro::listaDoDia_data() {
    QTest::addColumn<QString>("visao");
    QTest::addColumn<int>("dia");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<Moeda>("inicio");
    QTest::addColumn<Moeda>("final");
    QTest::addColumn<QStringList>("saldosLinha"); // "Saldo até esta linha " of each row, in order
    // From the opening 1.000,00: plus 100,10 is 1.100,10, less 0,50 is 1.099,60. An amount cell
    // that does not apply holds one space, not an empty text.
    QTest::newRow("receipt and a payment of 0,50")
        << "ID_Todos" << 2
        << QStringList{"02-03-2009\tVenda balcão\t \t100,10\t1\t1", "02-03-2009\tCafé\t0,50\t \t20\t2"} << M(100000)
        << M(109960) << QStringList{"1.100,10", "1.099,60"};
    // The running balance reads the list's two decimals; the day's end keeps the stored 10,125.
    QTest::newRow("1.234,56 and an amount of more decimals")
        << "ID_Todos" << 5
        << QStringList{"05-03-2009\tCimento\t1.234,56\t \t21\t3", "05-03-2009\tJuros\t \t10,13\t2\t4"} << M(109960)
        << Moeda::deDezMilesimos(-1248350) << QStringList{"-134,96", "-124,83"};
    // The day starts at -125,135, which is -124,835 from the 5th less the 0,30 paid on the 9th.
    // Adding 50,00 gives -75,135, and the label shows -75,14.
    QTest::newRow("posted entry") << "ID_Todos" << 12 << QStringList{"12-03-2009\tParcela pedido 77\t \t50,00\t1\t7"}
                                  << Moeda::deDezMilesimos(-1251350) << Moeda::deDezMilesimos(-751350)
                                  << QStringList{"-75,14"};
    // Only receipts count, earlier days included: 1.000,00 + 100,10 = 1.100,10. The day's end adds
    // the stored 10,125 and gives 1.110,225, while the row adds the listed 10,13 and gives
    // 1.110,23.
    QTest::newRow("receipts view ignores the payments")
        << "ID_Entradas" << 5 << QStringList{"05-03-2009\tJuros\t \t10,13\t2\t4"} << M(110010)
        << Moeda::deDezMilesimos(11102250) << QStringList{"1.110,23"};
    // Only payments count: 1.000,00 - 0,50 - 1.234,56 = -235,06 at the start, then -235,16 after
    // 0,10 and -235,36 after 0,20.
    QTest::newRow("payments view") << "ID_Saidas" << 9
                                   << QStringList{"09-03-2009\tSelos\t0,10\t \t20\t5",
                                                  "09-03-2009\tEnvelopes\t0,20\t \t20\t6"}
                                   << Moeda::deDezMilesimos(-2350600) << Moeda::deDezMilesimos(-2353600)
                                   << QStringList{"-235,16", "-235,36"};
}

void TstLivroRegistro::listaDoDia() {
    QFETCH(QString, visao);
    QFETCH(int, dia);
    QFETCH(QStringList, linhas);
    QFETCH(Moeda, inicio);
    QFETCH(Moeda, final);
    QFETCH(QStringList, saldosLinha);
    Cena c;
    c.vaiPara(D(dia), visao);
    QCOMPARE(c.linhas(), linhas);
    QCOMPARE(c.w.DiaExibido, D(dia));
    QCOMPARE(c.w.ValorInicial()->ValorMoeda(), inicio);
    QCOMPARE(c.w.ValorFinal()->ValorMoeda(), final);
    // The first row is shown after a refill.
    QCOMPARE(c.w.Lista()->ListIndex(), 0);
    // Column 5 of row 0 is the first entry's code. This is checked before the loop, which moves
    // CodigoAtual as it picks the rows.
    QCOMPARE(c.w.CodigoAtual, c.w.Lista()->ColList(5, 0).toLongLong());
    for (int i = 0; i < linhas.size(); ++i) {
        // Going through all the rows also leaves the last one picked when the offered kind is
        // checked below.
        c.escolheLinha(i);
        QCOMPARE(c.w.ValorSaldo(0)->text(), "Saldo até esta linha " + saldosLinha[i]);
    }
    // The day's kind offered to the next new entry: its last row's.
    QCOMPARE(c.w.EntradaPadrao, linhas.last().split('\t')[3] != " ");
}

void TstLivroRegistro::mostraELeDeVolta() {
    Cena c;
    c.vaiPara(D(2));
    c.escolheLinha(1);
    QCOMPARE(c.caixas(), (QStringList{"02-03-2009", "Despesas Comerciais", "Propaganda", "Café", "Saída", "0,50"}));
    QCOMPARE(c.w.CodigoAtual, 2);
    QCOMPARE(c.w.DiaAtual, D(2));
    QCOMPARE(c.w.Lista()->ListIndex(), 1);
    QVERIFY(c.w.Lista()->Selected(1));
    // The amount is held without a sign, 0,50, and the kind apart from it: Entrada false makes it
    // a payment.
    QCOMPARE(c.w.Buffer.Valor, M(50));
    QVERIFY(!c.w.Buffer.Entrada);

    // Altered and saved untouched: still a payment of 0,50 on its day, the row shown again.
    const QStringList antes = Foto(c.j.banco);
    // Alterar and Gravar with nothing typed between them must leave every stored column as it was,
    // so a value lost on its way through the boxes shows up in the photo.
    QVERIFY(c.j.clica("ID_Alterar"));
    QVERIFY(c.editando());
    QCOMPARE(c.j.status(1), QStringLiteral("Alterando Registro"));
    QCOMPARE(c.caixas(), (QStringList{"02-03-2009", "Despesas Comerciais", "Propaganda", "Café", "Saída", "0,50"}));
    // Editing starts on the date box, the first of the form.
    QCOMPARE(QApplication::focusWidget(), c.w.TextoC(0)->editor());
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 0);
    QVERIFY(!c.editando());
    QCOMPARE(Foto(c.j.banco), antes);
    QCOMPARE(c.w.CodigoAtual, 2);
    QCOMPARE(c.w.Lista()->ListIndex(), 1);
    QCOMPARE(c.caixas()[3], QStringLiteral("Café"));
}

void TstLivroRegistro::alteraValor_data() {
    QTest::addColumn<QString>("digitado"); // empty: the amount box is left alone
    QTest::addColumn<double>("gravado");
    // The box shows 10,13 for a stored 10,125. Saving the shown text would lose the third decimal,
    // so an untouched box must keep the stored amount.
    QTest::newRow("left alone keeps 10,125") << QString() << 10.125;
    // The text typed equals the text shown, yet 10.13 is stored: typing decides, not a difference
    // between the texts.
    QTest::newRow("retyped is stored as typed") << "10,13" << 10.13;
    // The point groups thousands and the comma starts the decimals: 1.234,5 is 1234.5.
    QTest::newRow("another amount") << "1.234,5" << 1234.5;
}

void TstLivroRegistro::alteraValor() {
    QFETCH(QString, digitado);
    QFETCH(double, gravado);
    Cena c;
    c.vaiPara(D(5));
    c.escolheLinha(1);
    QCOMPARE(c.w.Valor()->Texto(), QStringLiteral("10,13"));
    QVERIFY(c.j.clica("ID_Alterar"));
    // The history is changed in every row, so there is something to save even when the amount is
    // left alone.
    c.w.TextoC(3)->DefineTexto("Juros de março");
    // The null text of the first row counts as empty, so the amount box gets neither focus nor
    // text.
    if (!digitado.isEmpty()) {
        c.w.Valor()->setFocus();
        c.w.Valor()->setText(digitado);
    }
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 0);
    QCOMPARE(c.campo(4, "Valor").toDouble(), gravado);
    QCOMPARE(c.campo(4, "Historico").toString(), QStringLiteral("Juros de março"));
    // A receipt is stored as -1 and a payment as 0.
    QCOMPARE(c.campo(4, "Entrada").toInt(), -1);
}

void TstLivroRegistro::alteraLancamentoDeVenda() {
    Cena c;
    // Both columns are set to -1 first, so that the zeros expected after the save can only come
    // from the save itself. The link to sale 77 and account 1 must come through unchanged.
    c.j.banco.executa("UPDATE Ordalim SET Marca = -1, Divisao = -1 WHERE Codigo = 7");
    // Entry 7 is the only one of the 12th and is shown by the refill, so no row needs picking.
    c.vaiPara(D(12));
    QVERIFY(c.j.clica("ID_Alterar"));
    c.w.TextoC(3)->DefineTexto("Parcela 1/3 pedido 77");
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 0);
    QCOMPARE(c.campo(7, "CodVendaCompra").toInt(), 77);
    QCOMPARE(c.campo(7, "Marca").toInt(), 0);
    QCOMPARE(c.campo(7, "Divisao").toInt(), 0);
    QCOMPARE(c.campo(7, "Categoria").toInt(), 1);
    QCOMPARE(c.campo(7, "Historico").toString(), QStringLiteral("Parcela 1/3 pedido 77"));
    QCOMPARE(c.linhas(), QStringList{"12-03-2009\tParcela 1/3 pedido 77\t \t50,00\t1\t7"});
}

void TstLivroRegistro::gravaNovoEmOutroDia() {
    Cena c;
    c.vaiPara(D(5));
    QVERIFY(c.j.clica("ID_Novo"));
    QVERIFY(comum::programa().EstaInserindo);
    // The day's last entry was a receipt: a receipt is offered, on the day shown.
    QCOMPARE(c.caixas(), (QStringList{"05-03-2009", "", "", "", "Entrada", "0"}));
    // The five receipt groups; an entry that is a payment is offered ten.
    QCOMPARE(c.w.TextoC(1)->Quantidade(), 5);
    // The new entry is moved from the offered 5 March to a day that has no entries yet, so the
    // save has to add a day and go to it.
    c.w.TextoC(0)->DefineTexto("20-03-2009");
    QVERIFY(c.categoria("Receitas Clientes", "Diversos"));
    // The apostrophe and the percent sign must reach the database and come back to the list and
    // the box as typed.
    c.w.TextoC(3)->DefineTexto("Venda d'água 50%");
    c.w.Valor()->setText("1.500,75");
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 0);
    QVERIFY(!c.editando());
    // The sample book ends at entry 7, so the new one is 8.
    QCOMPARE(c.w.CodigoAtual, 8);
    QCOMPARE(c.w.DiaAtual, D(20));
    // 20 March joins the four days of the sample book and, being the latest, is day 5 of 5.
    QCOMPARE(c.w.TotalDias, 5);
    QCOMPARE(c.w.PosicaoDia, 5);
    QCOMPARE(c.linhas(), QStringList{"20-03-2009\tVenda d'água 50%\t \t1.500,75\t4\t8"});
    QCOMPARE(c.caixas(),
             (QStringList{"20-03-2009", "Receitas Clientes", "Diversos", "Venda d'água 50%", "Entrada", "1.500,75"}));
    // The new day starts where the 12th ended, at -75,135, and ends at 1.425,615 after the
    // 1.500,75 received.
    QCOMPARE(c.w.ValorInicial()->ValorMoeda(), Moeda::deDezMilesimos(-751350));
    QCOMPARE(c.w.ValorFinal()->ValorMoeda(), Moeda::deDezMilesimos(-751350) + M(150075));
    QCOMPARE(c.campo(8, "Marca").toInt(), 0);
    QCOMPARE(c.campo(8, "Divisao").toInt(), 0);
    // An entry typed by hand belongs to no sale or purchase, and the column stays NULL rather than
    // 0.
    QVERIFY(c.campo(8, "CodVendaCompra").isNull());
}

void TstLivroRegistro::gravaNaVisaoDeEntradas() {
    Cena c;
    c.vaiPara(D(5), "ID_Entradas");
    const QStringList juros{"05-03-2009\tJuros\t \t10,13\t2\t4"};
    QCOMPARE(c.linhas(), juros);
    c.w.Inserindo();
    // The kind is changed before the categories are picked, since changing it empties them and
    // loads the other kind's groups.
    c.w.TipoOperacao(1)->click();
    QVERIFY(c.categoria("Despesas Comerciais", "Propaganda"));
    c.w.TextoC(3)->DefineTexto("Folhetos");
    c.w.Valor()->setText("30");
    c.w.Gravando(0);
    QCOMPARE(c.mensagens(), 0);
    QCOMPARE(c.campo(8, "Entrada").toInt(), 0);
    // The date was not typed: it is the day shown, offered by the insert.
    QCOMPARE(c.campo(8, "Data").toDate(), D(5));
    // The payment is not listed in the view; the day's first listed entry is shown.
    QCOMPARE(c.linhas(), juros);
    QCOMPARE(c.w.CodigoAtual, 4);
    QCOMPARE(c.caixas()[3], QStringLiteral("Juros"));
    // Still 1.110,225: the 30,00 paid does not enter the receipts view's balance.
    QCOMPARE(c.w.ValorFinal()->ValorMoeda(), Moeda::deDezMilesimos(11102250));
}

void TstLivroRegistro::categorias() {
    Cena c;
    // Group 16 is a payment group with the same name as receipt group 1, so a search by name alone
    // could land on the wrong one. Group 17 has no accounts. They are added before the new entry
    // begins, so that the lists the test picks from hold them.
    c.j.banco.executa(
        "INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (16, 2, 'Receitas Clientes')");
    c.j.banco.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (90, 16, 'Pagamento')");
    c.j.banco.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (17, 2, 'Sem contas')");
    // The 12th ends in a receipt, so the new entry is offered as a receipt and the first pick
    // searches the receipt groups.
    c.vaiPara(D(12));
    QVERIFY(c.j.clica("ID_Novo"));
    // A group named as a payment group too: the receipt group's accounts, by name.
    QVERIFY(c.escolhe(c.w.TextoC(1), "Receitas Clientes"));
    // Group 1, not 16: the kind chosen decides between the two groups of this name.
    QCOMPARE(c.w.GrupoEscolhido, 1);
    QStringList contas;
    // Item counts from 1, so the loop runs up to Quantidade() inclusive.
    for (int i = 1; i <= c.w.TextoC(2)->Quantidade(); ++i)
        contas << c.w.TextoC(2)->Item(i);
    QCOMPARE(contas, (QStringList{"Diversos", "Rezove de Serviços", "Rezove Insumos", "Rezove Produtos"}));
    QVERIFY(c.escolhe(c.w.TextoC(2), "Rezove Insumos"));
    QCOMPARE(c.w.CategoriaEscolhida, 2);
    // Another group empties the account picked.
    QVERIFY(c.escolhe(c.w.TextoC(1), "Receitas Financeiras"));
    // An account left over from the earlier group would be saved under a group it does not belong
    // to.
    QCOMPARE(c.w.TextoC(2)->Texto(), QString());
    QCOMPARE(c.w.TextoC(2)->Quantidade(), 3);
    // As a payment: the payment group of that name.
    c.w.TipoOperacao(1)->click();
    QVERIFY(c.escolhe(c.w.TextoC(1), "Receitas Clientes"));
    QCOMPARE(c.w.GrupoEscolhido, 16);
    QCOMPARE(c.w.TextoC(2)->Item(1), QStringLiteral("Pagamento"));
    // A group without accounts leaves nothing to pick: the save fails on the account.
    QVERIFY(c.escolhe(c.w.TextoC(1), "Sem contas"));
    QCOMPARE(c.w.TextoC(2)->Quantidade(), 0);
    c.w.TextoC(3)->DefineTexto("x");
    c.w.Valor()->setText("1");
    // Starts outside the box numbers 0 to 4, so the 2 checked below must have been set by
    // CampoIncompleto. Date and group are filled, which makes the account the first gap.
    int indice = -9;
    c.w.CampoIncompleto(indice);
    QCOMPARE(indice, 2);
}

void TstLivroRegistro::trocaDeTipoEsvaziaCategorias() {
    Cena c;
    c.vaiPara(D(2));
    c.escolheLinha(1);
    QVERIFY(c.j.clica("ID_Alterar"));
    // The ten payment groups, as entry 2 is a payment; after the click on receipt the box holds
    // five.
    QCOMPARE(c.w.TextoC(1)->Quantidade(), 10);
    c.w.TipoOperacao(0)->click();
    QVERIFY(c.w.EntradaPadrao);
    QCOMPARE(c.w.TextoC(1)->Texto(), QString());
    QCOMPARE(c.w.TextoC(2)->Texto(), QString());
    QCOMPARE(c.w.TextoC(1)->Quantidade(), 5);
    const QStringList antes = Foto(c.j.banco);
    // The group is the first gap left by the change of kind, so the save is refused and the focus
    // goes there.
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.ultima().texto, QStringLiteral("Preencha corretamente o formulário"));
    QCOMPARE(QApplication::focusWidget(), c.w.TextoC(1)->editor());
    QVERIFY(c.editando());
    QCOMPARE(Foto(c.j.banco), antes);
    // Picked again, it is saved as a receipt of that account.
    QVERIFY(c.categoria("Receitas Diversas", "Reembolsos Diversos"));
    QVERIFY(c.j.clica("ID_Gravar"));
    // Still the one message of the refused save: the second save shows none.
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.campo(2, "Entrada").toInt(), -1);
    QCOMPARE(c.campo(2, "Categoria").toInt(), 14);
    // Changing the kind emptied the categories but not the amount.
    QCOMPARE(c.campo(2, "Valor").toDouble(), 0.5);
}

// The entry's date takes a date as an office types it, as every date box of the suite; one that is
// none stays as typed, and the save puts the focus on the date box.
void TstLivroRegistro::dataDigitada_data() {
    // The keys pressed in the date box; a refused date must still read exactly like this
    // afterwards.
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QDate>("gravada"); // invalid: refused
    QTest::newRow("algarismos, ano de quatro") << "13032009" << QDate(2009, 3, 13);
    // A year of two digits is completed: 09 is taken as 2009.
    QTest::newRow("algarismos, ano de dois") << "130309" << QDate(2009, 3, 13);
    QTest::newRow("barras") << "13/03/2009" << QDate(2009, 3, 13);
    // The box drops the letter as it is typed, so what remains is 13032009.
    QTest::newRow("letra recusada na caixa") << "13a032009" << QDate(2009, 3, 13);
    // Eight digits in the right form, but 2009 is not a leap year and has no 29 February.
    QTest::newRow("29-02 de ano comum") << "29022009" << QDate();
    QTest::newRow("separador a mais") << "1--03-2009" << QDate();
}

void TstLivroRegistro::dataDigitada() {
    QFETCH(QString, teclas);
    QFETCH(QDate, gravada);
    Cena c;
    QVERIFY(c.j.clica("ID_Novo"));
    c.w.TipoOperacao(1)->click();
    QVERIFY(c.categoria("Despesas Comerciais", "Viagens"));
    c.w.TextoC(3)->DefineTexto("Passagem");
    c.w.Valor()->setText("80");
    // The box is reached as a plain entry box; this makes sure it really is the date box, whose
    // handling of keys the test is about.
    QVERIFY(qobject_cast<comum::CampoData*>(c.w.TextoC(0)));
    c.w.TextoC(0)->setFocus();
    // The offered date is selected and deleted first, or the keys would be added to it. Real key
    // events go to the editor, because setting the text would not test the typing.
    c.w.TextoC(0)->SelecionaTudo();
    QTest::keyClick(c.w.TextoC(0)->editor(), Qt::Key_Delete);
    QTest::keyClicks(c.w.TextoC(0)->editor(), teclas);
    QVERIFY(c.j.clica("ID_Gravar"));
    if (gravada.isValid()) {
        QCOMPARE(c.mensagens(), 0);
        // The stored value is turned into a date by DataDoBanco and compared as a date, whichever
        // way it was typed.
        QCOMPARE(comum::DataDoBanco(c.campo(8, "Data")), gravada);
        return;
    }
    // The refusal names the date.
    QCOMPARE(c.ultima().texto,
             QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd-mm-aaaa.").arg(teclas));
    QCOMPARE(c.ultima().titulo, QStringLiteral("Data inválida"));
    QCOMPARE(QApplication::focusWidget(), c.w.TextoC(0)->editor());
    // The refused text is neither cleared nor rewritten, so the user can correct it.
    QCOMPARE(c.w.TextoC(0)->editor()->text(), teclas);
    QVERIFY(c.editando());
}

void TstLivroRegistro::verificacao_data() {
    // The index expected is the first gap in this same order, from 0 for the date to 4 for the
    // amount; -1 means the form is complete and saved.
    QTest::addColumn<QStringList>("campos"); // date, group, account, history, amount ("-": left as filled)
    QTest::addColumn<int>("indice");
    QTest::newRow("complete") << QStringList{"-", "-", "-", "-", "-"} << -1;
    // A sign is accepted: only zero or an empty amount is refused.
    QTest::newRow("negative amount") << QStringList{"-", "-", "-", "-", "-12,5"} << -1;
    QTest::newRow("no date") << QStringList{"", "-", "-", "-", "-"} << 0;
    QTest::newRow("31 February") << QStringList{"31-02-2009", "-", "-", "-", "-"} << 0;
    QTest::newRow("not a date") << QStringList{"ontem", "-", "-", "-", "-"} << 0;
    // Without a group the account is empty too, and the group is the one reported.
    QTest::newRow("no group") << QStringList{"-", "", "", "-", "-"} << 1;
    QTest::newRow("no account") << QStringList{"-", "-", "", "-", "-"} << 2;
    // Spaces alone do not count as a history.
    QTest::newRow("blank history") << QStringList{"-", "-", "-", "   ", "-"} << 3;
    QTest::newRow("amount 0") << QStringList{"-", "-", "-", "-", "0"} << 4;
    QTest::newRow("no amount") << QStringList{"-", "-", "-", "-", ""} << 4;
    QTest::newRow("everything missing: the date first") << QStringList{"", "", "", "", ""} << 0;
    QTest::newRow("history and amount missing: the history first") << QStringList{"-", "-", "-", "", ""} << 3;
}

void TstLivroRegistro::verificacao() {
    QFETCH(QStringList, campos);
    QFETCH(int, indice);
    Cena c;
    QVERIFY(c.j.clica("ID_Novo"));
    c.w.TipoOperacao(1)->click();
    // The form is first filled with a complete payment, so that the only gaps are the ones the
    // data row makes.
    c.w.TextoC(0)->DefineTexto("13-03-2009");
    QVERIFY(c.categoria("Despesas Comerciais", "Viagens"));
    c.w.TextoC(3)->DefineTexto("Passagem");
    c.w.Valor()->setText("80");
    for (int i = 0; i < 4; ++i)
        if (campos[i] != "-") c.w.TextoC(i)->DefineTexto(campos[i]);
    // The amount is a box of its own, not one of the four TextoC, and is set apart from the loop.
    if (campos[4] != "-") c.w.Valor()->setText(campos[4]);
    const QStringList antes = Foto(c.j.banco);
    QVERIFY(c.j.clica("ID_Gravar"));
    if (indice < 0) {
        QCOMPARE(c.mensagens(), 0);
        QVERIFY(!c.editando());
        QCOMPARE(c.campo(8, "Historico").toString(), QStringLiteral("Passagem"));
        QCOMPARE(c.campo(8, "Categoria").toInt(), 21);
        return;
    }
    QCOMPARE(c.mensagens(), 1);
    // A date typed that is no date is named by the common date message; a gap by the form's.
    if (indice == 0 && !campos[0].trimmed().isEmpty() && campos[0] != "-") {
        QCOMPARE(c.ultima().texto,
                 QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd-mm-aaaa.").arg(campos[0]));
        QCOMPARE(c.ultima().titulo, QStringLiteral("Data inválida"));
        QCOMPARE(c.ultima().icone(), int(vb::Exclamation));
    } else {
        QCOMPARE(c.ultima().texto, QStringLiteral("Preencha corretamente o formulário"));
        QCOMPARE(c.ultima().titulo, QStringLiteral("Preenchimento Incompleto"));
        QCOMPARE(c.ultima().icone(), int(vb::Information));
    }
    // Index 4 is the amount box; the others are TextoC, whose focus sits on the inner editor. The
    // cast gives both sides the same pointer type.
    QWidget* foco = indice == 4 ? static_cast<QWidget*>(c.w.Valor()) : c.w.TextoC(indice)->editor();
    QCOMPARE(QApplication::focusWidget(), foco);
    QVERIFY(comum::programa().EstaInserindo);
    QCOMPARE(Foto(c.j.banco), antes);
}

void TstLivroRegistro::cancela_data() {
    QTest::addColumn<int>("preparo");
    QTest::addColumn<QString>("comando");
    QTest::newRow("insert on the day shown") << int(Marco) << "ID_Novo";
    QTest::newRow("alter") << int(Marco) << "ID_Alterar";
    QTest::newRow("insert into an empty book") << int(Vazio) << "ID_Novo";
}

void TstLivroRegistro::cancela() {
    QFETCH(int, preparo);
    QFETCH(QString, comando);
    Cena c{Prepara(preparo)};
    // The empty book has no row to pick.
    if (preparo == Marco) {
        c.vaiPara(D(2));
        c.escolheLinha(1);
    }
    // Taken before the command, so it holds what was shown before any editing.
    const QStringList mostradas = c.caixas();
    const QStringList antes = Foto(c.j.banco);
    QVERIFY(c.j.clica(comando));
    // Entry 2 is a payment, so this click changes its kind and empties its categories: the cancel
    // has to bring those back as well as the texts typed below.
    c.w.TipoOperacao(0)->click();
    c.w.TextoC(0)->DefineTexto("01-01-2010");
    c.w.TextoC(3)->DefineTexto("rascunho");
    c.w.Valor()->setText("99");
    QVERIFY(c.j.clica("ID_Cancelar"));
    QVERIFY(!c.editando());
    QVERIFY(!c.w.EstaCancelando);
    QCOMPARE(Foto(c.j.banco), antes);
    if (preparo == Vazio) {
        QCOMPARE(c.w.CodigoAtual, 0);
        QCOMPARE(c.w.PosicaoDia, 0);
        // Position and number of days, both 0 in a book without entries.
        QCOMPARE(c.j.status(3), QStringLiteral("Diário 0/0"));
        QCOMPARE(c.w.ValorSaldo(0)->text(), QStringLiteral("Saldo 1.000,00"));
        QCOMPARE(c.caixas(), (QStringList{"", "", "", "", "Entrada", "0"}));
        return;
    }
    // The entry shown before is shown again.
    QCOMPARE(c.caixas(), mostradas);
    QCOMPARE(c.w.CodigoAtual, 2);
    QCOMPARE(c.w.Lista()->ListIndex(), 1);
}

void TstLivroRegistro::exclui_data() {
    QTest::addColumn<int>("preparo");
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("linhas"); // the list afterwards
    QTest::addColumn<int>("mostrado");       // CodigoAtual afterwards
    QTest::addColumn<QList<int>>("dias");    // TotalDias, PosicaoDia afterwards
    // Answering No must leave the list, the entry shown and day 1 of 4 as they were.
    QTest::newRow("No keeps it") << int(Marco) << 2 << 1 << int(vb::No)
                                 << QStringList{"02-03-2009\tVenda balcão\t \t100,10\t1\t1",
                                                "02-03-2009\tCafé\t0,50\t \t20\t2"}
                                 << 2 << QList<int>{4, 1};
    QTest::newRow("first of two: the next shown")
        << int(Marco) << 9 << 0 << int(vb::Yes) << QStringList{"09-03-2009\tEnvelopes\t0,20\t \t20\t6"} << 6
        << QList<int>{4, 3};
    QTest::newRow("last of two: the one before shown")
        << int(Marco) << 2 << 1 << int(vb::Yes) << QStringList{"02-03-2009\tVenda balcão\t \t100,10\t1\t1"} << 1
        << QList<int>{4, 1};
    // The 12th disappears with its only entry, so four days become three. The window goes to the
    // 9th, now the latest, and shows its first row, entry 5.
    QTest::newRow("last entry of a day: the latest day")
        << int(Marco) << 12 << 0 << int(vb::Yes)
        << QStringList{"09-03-2009\tSelos\t0,10\t \t20\t5", "09-03-2009\tEnvelopes\t0,20\t \t20\t6"} << 5
        << QList<int>{3, 3};
    QTest::newRow("last entry of the book")
        << int(UmLancamento) << 12 << 0 << int(vb::Yes) << QStringList{} << 0 << QList<int>{0, 0};
}

void TstLivroRegistro::exclui() {
    QFETCH(int, preparo);
    QFETCH(int, dia);
    QFETCH(int, linha);
    QFETCH(int, resposta);
    QFETCH(QStringList, linhas);
    QFETCH(int, mostrado);
    QFETCH(QList<int>, dias);
    Cena c{Prepara(preparo)};
    c.vaiPara(D(dia));
    c.escolheLinha(linha);
    // Kept now, because CodigoAtual moves to another entry once this one is deleted.
    const qint64 codigo = c.w.CodigoAtual;
    const QStringList antes = Foto(c.j.banco);
    // The answer is queued before the click: the question is asked and answered inside clica.
    c.j.falsos.mensagens.respostas.enqueue(resposta);
    QVERIFY(c.j.clica("ID_Excluir"));
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima().texto, QStringLiteral("Apaga este Registro?"));
    QCOMPARE(c.ultima().titulo, QStringLiteral("Excluir"));
    QCOMPARE(c.ultima().estilo, int(vb::YesNo | vb::Question));
    if (resposta == vb::No)
        QCOMPARE(Foto(c.j.banco), antes);
    else
        QCOMPARE(c.j.banco.valor("SELECT COUNT(*) FROM Ordalim WHERE Codigo = ?", {codigo}).toInt(), 0);
    QCOMPARE(c.linhas(), linhas);
    QCOMPARE(c.w.CodigoAtual, mostrado);
    QCOMPARE(c.w.TotalDias, dias[0]);
    QCOMPARE(c.w.PosicaoDia, dias[1]);
    if (linhas.isEmpty()) {
        QCOMPARE(c.caixas(), (QStringList{"", "", "", "", "Entrada", "0"}));
        QCOMPARE(c.w.ValorSaldo(0)->text(), QStringLiteral("Saldo 1.000,00"));
    } else {
        QCOMPARE(c.caixas()[3], linhas[c.w.Lista()->ListIndex()].split('\t')[1]);
    }
}

void TstLivroRegistro::excluiSemLinha() {
    Cena c(Vazio);
    QVERIFY(c.j.clica("ID_Excluir"));
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima().texto, QStringLiteral("Não tem nenhum registro"));
    QCOMPARE(c.ultima().titulo, QStringLiteral("Excluir"));
    // Alterar shares the refusal's text and differs in the title. The count goes on from the first
    // message, so 2 is expected.
    QVERIFY(c.j.clica("ID_Alterar"));
    QCOMPARE(c.mensagens(), 2);
    QCOMPARE(c.ultima().texto, QStringLiteral("Não tem nenhum registro"));
    QCOMPARE(c.ultima().titulo, QStringLiteral("Alterar"));
    QVERIFY(!c.editando());

    // A row current but not selected.
    Cena d;
    d.vaiPara(D(2));
    // The refill left row 0 current and selected; only the selection is taken away. Excluir must
    // ask for a selection instead of deleting the current row.
    d.w.Lista()->DefineSelected(0, false);
    const QStringList antes = Foto(d.j.banco);
    QVERIFY(d.j.clica("ID_Excluir"));
    QCOMPARE(d.ultima().texto, QStringLiteral("Selecione primeiro o lançamento"));
    QCOMPARE(d.ultima().titulo, QStringLiteral("Selecionar lançamento"));
    QCOMPARE(Foto(d.j.banco), antes);
}

void TstLivroRegistro::contaApagada() {
    Cena c(ContaApagada);
    c.vaiPara(D(2));
    c.escolheLinha(1);
    // The entry still names account 20, which no longer exists, so neither account nor group can
    // be shown. The other boxes are filled as usual.
    QCOMPARE(c.caixas(), (QStringList{"02-03-2009", "", "", "Café", "Saída", "0,50"}));
    QVERIFY(c.j.clica("ID_Alterar"));
    // Saving untouched is refused at the group, and the stored 20 stays until another account is
    // picked.
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.ultima().texto, QStringLiteral("Preencha corretamente o formulário"));
    QCOMPARE(QApplication::focusWidget(), c.w.TextoC(1)->editor());
    QCOMPARE(c.campo(2, "Categoria").toInt(), 20);
    QVERIFY(c.categoria("Despesas Comerciais", "Viagens"));
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 1);
    QVERIFY(!c.editando());
    QCOMPARE(c.campo(2, "Categoria").toInt(), 21);
    QCOMPARE(c.caixas()[2], QStringLiteral("Viagens"));
}

void TstLivroRegistro::falhaNaGravacao_data() {
    QTest::addColumn<QString>("causa");
    QTest::newRow("a history over 100 characters") << "longo";
    QTest::newRow("a new entry the database refuses") << "travado";
}

void TstLivroRegistro::falhaNaGravacao() {
    QFETCH(QString, causa);
    Cena c;
    c.vaiPara(D(2));
    c.escolheLinha(1);
    QVERIFY(c.j.clica(causa == "travado" ? "ID_Novo" : "ID_Alterar"));
    if (causa == "travado") {
        c.w.TextoC(0)->DefineTexto("13-03-2009");
        // The 2nd ends in a payment, so the new entry is offered as a payment and this payment
        // group is found without touching the kind.
        QVERIFY(c.categoria("Despesas Comerciais", "Viagens"));
    }
    // 101 characters, one more than the limit.
    const QString historico = causa == "longo" ? QString(101, QChar('a')) : QStringLiteral("Café e açúcar");
    c.w.TextoC(3)->DefineTexto(historico);
    c.w.Valor()->setText("0,75");
    // Read after the typing, so it can be compared with the boxes after the failed save.
    const QStringList digitadas = c.caixas();
    const auto outro = c.j.dados.abre();
    if (causa == "apagado") outro->executa("DELETE FROM Ordalim WHERE Codigo = 2");
    if (causa == "travado")
        c.j.banco.executa("CREATE TRIGGER falha BEFORE INSERT ON Ordalim BEGIN SELECT RAISE(ABORT, 'falha'); END");
    // Taken after the test's own changes to the database, so a difference later can only come from
    // the save or the cancel.
    const QStringList antes = Foto(c.j.banco);
    QVERIFY(c.j.clica("ID_Gravar"));
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima().titulo, QStringLiteral("Tratamento de Erros"));
    // Nothing written; the entry being typed is still there for a correction or a cancel.
    QCOMPARE(Foto(c.j.banco), antes);
    QVERIFY(c.editando());
    QCOMPARE(c.caixas(), digitadas);
    // The save command stays available, so a corrected entry can be saved without starting again.
    QVERIFY(c.j.habilitada("ID_Gravar"));
    QVERIFY(c.j.clica("ID_Cancelar"));
    QVERIFY(!c.editando());
    QCOMPARE(Foto(c.j.banco), antes);
}

void TstLivroRegistro::outroPC_data() {
    QTest::addColumn<QString>("outroPC");
    // The title of the message expected. An empty one marks the change made before Alterar, where
    // the save is expected to go through.
    QTest::addColumn<QString>("titulo");
    QTest::newRow("changed after Alterar") << "UPDATE Ordalim SET Historico = 'Outro PC' WHERE Codigo = 2"
                                           << "Registro alterado";
    QTest::newRow("deleted after Alterar") << "DELETE FROM Ordalim WHERE Codigo = 2"
                                           << "Registro excluído";
    QTest::newRow("changed before Alterar") << "UPDATE Ordalim SET Historico = 'Outro PC' WHERE Codigo = 2"
                                            << "";
}

// Another PC changed or deleted the entry: a save over it writes nothing, says which and shows the
// day as stored; Alterar pressed after the change starts from the stored entry and saves over it.
void TstLivroRegistro::outroPC() {
    QFETCH(QString, outroPC);
    QFETCH(QString, titulo);
    Cena c;
    c.vaiPara(D(2));
    c.escolheLinha(1);
    QCOMPARE(c.w.DiaLista.Linhas.at(1).Codigo, 2);
    // A second connection to the same data plays the other PC.
    const auto outro = c.j.dados.abre();
    // The day is already on the screen, so the list still has the old history. The next check
    // shows that Alterar reads the stored entry and not the listed one.
    if (titulo.isEmpty()) outro->executa(outroPC);
    QVERIFY(c.j.clica("ID_Alterar"));
    if (titulo.isEmpty()) QCOMPARE(c.w.TextoC(3)->Texto(), QStringLiteral("Outro PC"));
    c.w.TextoC(3)->DefineTexto(QStringLiteral("Este PC"));
    // Here the entry changes between Alterar and Gravar, after the window has read it and before
    // it writes.
    if (!titulo.isEmpty()) outro->executa(outroPC);
    QVERIFY(c.j.clica("ID_Gravar"));
    QVERIFY(!c.editando());
    const QString guardado = c.j.banco.valor("SELECT Historico FROM Ordalim WHERE Codigo = 2").toString();
    if (titulo.isEmpty()) {
        QCOMPARE(c.mensagens(), 0);
        QCOMPARE(guardado, QStringLiteral("Este PC"));
        return;
    }
    QCOMPARE(c.mensagens(), 1);
    QCOMPARE(c.ultima().titulo, titulo);
    // The day as stored now.
    QStringList historicos;
    for (const caixa::LinhaDia& l : c.w.DiaLista.Linhas)
        historicos << l.Historico;
    QVERIFY(!historicos.contains(QStringLiteral("Este PC")));
    // One check for both cases: after an UPDATE the other PC's history must be listed, after a
    // DELETE it must not.
    QCOMPARE(historicos.contains(QStringLiteral("Outro PC")), outroPC.startsWith("UPDATE"));
    QVERIFY(guardado != QStringLiteral("Este PC"));
}

// Supplies a main with a QApplication, which the widgets need. The .moc below is included because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstLivroRegistro)
#include "tst_livro_registro.moc"
