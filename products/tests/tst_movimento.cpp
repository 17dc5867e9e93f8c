// Record display and browsing of the products window: the display's empty rules, the composite
// look and a vanished component, the counter texts, record moves and line jumps at both ends in
// both modes, filtered browsing with one and several marked products, and the browse rows' keys,
// hover sound and layout.
#include "core/Cursor.h"
#include "tst_produtela_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcurarFiltro.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using teste::JanelaProdutos;

namespace {

// Agregados (inputs): Areia, Cal; Blocos: B1, B2, B3; Postes: P1, P2. Seven products in list order.
void Catalogo(comum::BancoDados& b) {
    b.executa("DELETE FROM Produtos");
    b.executa("DELETE FROM Linhas");
    teste::Linha(b, "Postes", false, {"P2", "P1"});
    teste::Linha(b, "Agregados", true, {"Cal", "Areia"});
    teste::Linha(b, "Blocos", false, {"B3", "B1", "B2"});
}

QString Nome(const JanelaProdutos& j) {
    return j.janela->Text(1)->Texto();
}

QList<bool> Habilitados(const JanelaProdutos& j, bool filtro) {
    QList<bool> l;
    for (int i = 0; i < (filtro ? 5 : 6); ++i)
        l << (filtro ? j.janela->MoveFiltro(i) : j.janela->Movimento(i))->isEnabled();
    return l;
}

// Fills the first row of the search dialog with "Produto" "contenha" texto and presses OK (or Cancelar).
void Procura(const QString& texto, bool cancela = false) {
    teste::QuandoModal([texto, cancela](QWidget* w) {
        auto* d = qobject_cast<comum::ProcurarFiltro*>(w);
        if (!d) return;
        d->Campo(0)->setCurrentIndex(1);
        d->Criterio(0)->setCurrentIndex(0);
        d->Conteudo(0)->setText(texto);
        d->BotaoProcura(cancela ? 1 : 2)->click();
    });
}

// The click and hover sounds in the data folder (a missing file plays nothing), and the names of
// those played since.
void ComSons(JanelaProdutos& j) {
    for (const char* nome : {"mousecli.wav", "mousemov.wav"}) {
        QFile f(j.dados.pasta() + QStringLiteral("Sons/") + QLatin1String(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    j.falsos.sons.tocados.clear();
}

QStringList Tocados(const JanelaProdutos& j) {
    QStringList l;
    for (const QString& c : j.falsos.sons.tocados)
        l << c.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    return l;
}

const QList<bool> Todos6{true, true, true, true, true, true};
const QList<bool> Primeiro6{false, false, false, true, true, true};
const QList<bool> Ultimo6{true, true, true, false, false, false};

} // namespace

class TstMovimento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // From the first product, a series of clicks on the normal row (0 first, 1 previous, 2 previous
    // line, 3 next line, 4 next, 5 last): where it lands, the counter and the buttons left enabled.
    void moves_data() {
        QTest::addColumn<QList<int>>("cliques");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QList<bool>>("botoes");
        QTest::newRow("start") << QList<int>{} << "Areia"
                               << "Registro 1/7" << Primeiro6;
        QTest::newRow("next") << QList<int>{4} << "Cal"
                              << "Registro 2/7" << Todos6;
        QTest::newRow("last") << QList<int>{5} << "P2"
                              << "Registro 7/7" << Ultimo6;
        QTest::newRow("next on the last stays") << QList<int>{5, 4} << "P2"
                                                << "Registro 7/7" << Ultimo6;
        QTest::newRow("previous on the first stays") << QList<int>{4, 0, 1} << "Areia"
                                                     << "Registro 1/7" << Primeiro6;
        QTest::newRow("previous") << QList<int>{5, 1} << "P1"
                                  << "Registro 6/7" << Todos6;
        QTest::newRow("next line: first of the next line") << QList<int>{3} << "B1"
                                                           << "Registro 3/7" << Todos6;
        QTest::newRow("previous line: last of the previous line") << QList<int>{3, 4, 2} << "Cal"
                                                                  << "Registro 2/7" << Todos6;
        QTest::newRow("previous line on the first line: first record") << QList<int>{4, 2} << "Areia"
                                                                       << "Registro 1/7" << Primeiro6;
        QTest::newRow("next line on the last line: last record") << QList<int>{3, 3, 3} << "P2"
                                                                 << "Registro 7/7" << Ultimo6;
        QTest::newRow("next line from the last line's first") << QList<int>{5, 1, 3} << "P2"
                                                              << "Registro 7/7" << Ultimo6;
    }
    void moves() {
        QFETCH(QList<int>, cliques);
        QFETCH(QString, nome);
        QFETCH(QString, contador);
        QFETCH(QList<bool>, botoes);
        JanelaProdutos j(Catalogo);
        for (int c : cliques)
            j.janela->Movimento_Click(c);
        QCOMPARE(Nome(j), nome);
        QCOMPARE(j.status(3), contador);
        QCOMPARE(Habilitados(j, false), botoes);
        QCOMPARE(j.janela->ProdutoAtual, teste::CodigoProduto(j.banco, nome));
    }

    // Lines mode: the jumps move from line to line; the line shown becomes LinhaAtual.
    void movesLinhas() {
        JanelaProdutos j(Catalogo);
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        const auto linha = [&] { return j.janela->TextoL(0)->Texto(); };
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
        QCOMPARE(linha(), QStringLiteral("Agregados"));
        j.janela->Movimento_Click(3);
        QCOMPARE(linha(), QStringLiteral("Blocos"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/3"));
        j.janela->Movimento_Click(3);
        j.janela->Movimento_Click(3);
        QCOMPARE(linha(), QStringLiteral("Postes"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/3"));
        QCOMPARE(Habilitados(j, false), Ultimo6);
        j.janela->Movimento_Click(2);
        QCOMPARE(linha(), QStringLiteral("Blocos"));
        QCOMPARE(j.janela->LinhaAtual,
                 j.banco.valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Blocos'").toLongLong());
    }

    // An input line and a product line of the same name are two lines: a jump lands on the other
    // one instead of passing over it, in both modes.
    void saltosLinhasDeMesmoNome() {
        JanelaProdutos j([](comum::BancoDados& b) {
            b.executa("DELETE FROM Produtos");
            b.executa("DELETE FROM Linhas");
            teste::Linha(b, "Agregados", true, {"Areia", "Cal"});
            teste::Linha(b, "Blocos", true, {"Tijolo"});
            teste::Linha(b, "Blocos", false, {"B1", "B2"});
            teste::Linha(b, "Postes", false, {"P1"});
        });
        auto& w = *j.janela;
        const struct {
            int clique;
            const char* nome;
            const char* contador;
        } passos[] = {{3, "Tijolo", "Registro 3/6"},
                      {3, "B1", "Registro 4/6"},
                      {3, "P1", "Registro 6/6"},
                      {2, "B2", "Registro 5/6"},
                      {2, "Tijolo", "Registro 3/6"}};
        for (const auto& passo : passos) {
            w.Movimento_Click(passo.clique);
            QCOMPARE(Nome(j), QString::fromLatin1(passo.nome));
            QCOMPARE(j.status(3), QString::fromLatin1(passo.contador));
        }
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        w.Movimento_Click(3);
        QCOMPARE(w.TextoL(0)->Texto(), QStringLiteral("Blocos"));
        QCOMPARE(w.ComboI()->Texto(), QStringLiteral("Insumo"));
        w.Movimento_Click(3);
        QCOMPARE(w.TextoL(0)->Texto(), QStringLiteral("Blocos"));
        QCOMPARE(w.ComboI()->Texto(), QStringLiteral("Produto"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/4"));
    }

    // The requeries find the current record again; one deleted meanwhile gives the message once and
    // leaves the list on the record now at its place, with a counter that names that record.
    void ordenar() {
        JanelaProdutos j(Catalogo);
        auto& w = *j.janela;
        w.Movimento_Click(3); // B1, 3/7
        j.banco.executa("UPDATE Produtos SET NomeProduto = 'B9' WHERE NomeProduto = 'B1'");
        w.OrdenarProdutos();
        QVERIFY(j.mensagens().isEmpty());
        QCOMPARE(w.PosicaoModo[0], 5); // renamed to the end of its line
        QCOMPARE(w.Dados(0).texto("NomeProduto"), QStringLiteral("B9"));

        w.Movimento_Click(5); // P2, 7/7
        j.banco.executa("DELETE FROM Produtos WHERE NomeProduto IN ('P2', 'P1')");
        w.TotalPorModo[0] = w.ContandoRegistros(0);
        w.OrdenarProdutos();
        QCOMPARE(j.mensagens(), QStringList{"Não encontrei o Registro"});
        w.MostrandoRegistro();
        w.MostrandoPosicao();
        QCOMPARE(Nome(j), QStringLiteral("B9"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 5/5"));

        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        w.Movimento_Click(4); // Blocos, 2/3
        j.banco.executa("DELETE FROM Linhas WHERE NomeLinha = 'Blocos'");
        w.TotalPorModo[1] = w.ContandoRegistros(1);
        w.OrdenarLinhas();
        QCOMPARE(j.mensagens().last(), QStringLiteral("Não encontrei a Linha"));
        w.MostrandoLinha();
        w.MostrandoPosicao();
        QCOMPARE(w.TextoL(0)->Texto(), QStringLiteral("Postes"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/2"));
        QCOMPARE(w.LinhaAtual, j.banco.valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Postes'").toLongLong());
    }

    // With no record in the mode a click only plays the click sound.
    void semRegistros() {
        JanelaProdutos j([](comum::BancoDados& b) { b.executa("DELETE FROM Produtos"); });
        ComSons(j);
        j.janela->Movimento_Click(4);
        j.janela->MoveFiltro_Click(3);
        QCOMPARE(Tocados(j), (QStringList{"mousecli.wav", "mousecli.wav"}));
        QVERIFY(Nome(j).isEmpty());
        j.janela->MostrandoPosicao();
        QCOMPARE(j.status(3), QStringLiteral("Registro 0/0"));
    }

    // A product with every optional column Null or 0 and its missing lookups, then one with all.
    void mostraVazios() {
        JanelaProdutos j([](comum::BancoDados& b) {
            Catalogo(b);
            b.executa("UPDATE Produtos SET Unidade = 999, CodigoTraco = NULL WHERE NomeProduto = 'Areia'");
        });
        auto& w = *j.janela;
        QCOMPARE(Nome(j), QStringLiteral("Areia"));
        QCOMPARE(w.ComboT()->Texto(), QStringLiteral("Insumo"));
        QCOMPARE(w.Text(0)->Texto(), QStringLiteral("Agregados"));
        for (int i : {2, 3, 4, 5, 6, 7})
            QVERIFY2(w.Text(i)->Texto().isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(w.Text(8)->Texto(), QStringLiteral("0"));
        QCOMPARE(w.Text(9)->Texto(), QStringLiteral("0"));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(w.TextoC(i)->Valor(), 0.0);
        QVERIFY(!w.Composto()->isChecked() && !w.Text(4)->isEnabled() && !w.Comb(5)->isEnabled());
        QCOMPARE(w.Lista()->ListCount(), 0);
        QCOMPARE(int(w.ComposicaoAtual.size()), 1);
        QCOMPARE(int(w.ComposicaoOriginal.size()), 1);
        for (int i = 0; i < 3; ++i)
            QVERIFY(w.ComboC(i)->Texto().isEmpty());
    }

    void mostraCompleto() {
        JanelaProdutos j([](comum::BancoDados& b) {
            Catalogo(b);
            b.executa(
                "INSERT INTO Deviro (CodigoTraco, NomeTraco, Plantao) VALUES (4, 'Antigo', 0), (4, 'Fck 25', -1)");
            b.executa("UPDATE Produtos SET Unidade = 5, Composto = -1, Volume = 12.5, CodigoTraco = 4, Peso = 3, "
                      "Minimo = 2, Fisico = 4.5, DataDuvavoza = '2009-08-01', DataPrecoCusto = '2009-08-31', "
                      "PrecoCustoSemPerda = 123456, Perda = 2.5, PrecoCustoComPerda = 10000, Lucro = 30, "
                      "PrecoRezovEemImposto = 20000, Imposto = 7, PrecoVendaComImposto = 25000 "
                      "WHERE NomeProduto = 'Areia'");
        });
        auto& w = *j.janela;
        QCOMPARE(w.Text(2)->Texto(), QStringLiteral("saco"));
        QCOMPARE(w.Text(4)->Texto(), QStringLiteral("12,5"));
        QCOMPARE(w.Text(5)->Texto(), QStringLiteral("Fck 25")); // the variant in use, not the first
        QCOMPARE(w.Text(6)->Texto(), QStringLiteral("01-08-2009"));
        QCOMPARE(w.Text(3)->Texto(), QStringLiteral("31-08-2009"));
        QCOMPARE(w.Text(7)->Texto(), QStringLiteral("3,0000"));
        QCOMPARE(w.Text(8)->Texto(), QStringLiteral("2"));
        QCOMPARE(w.Text(9)->Texto(), QStringLiteral("4,5"));
        QVERIFY(w.Composto()->isChecked() && w.Text(4)->isEnabled() && w.Text(5)->isEnabled() &&
                w.Comb(5)->isEnabled());
        QCOMPARE(w.TextoC(0)->ValorMoeda(), comum::Moeda::deDezMilesimos(123456));
        QCOMPARE(w.PrecosAnteriores, (std::array<double, 7>{12.3456, 2.5, 1, 30, 2, 7, 2.5}));
    }

    // The composition rows in stored order, numbered from 1; a component gone from the products keeps
    // its code and quantity with no name; both arrays hold the same entries after element 0.
    void composicao() {
        qint64 poste = 0, b1 = 0;
        JanelaProdutos j([&](comum::BancoDados& b) {
            Catalogo(b);
            poste = teste::CodigoProduto(b, "P1");
            b1 = teste::CodigoProduto(b, "B1");
            b.executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto IN (?, ?)", {poste, b1});
            b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, 2.5), "
                      "(?, 8888, 3), (?, ?, 1)",
                      {poste, b1, poste, poste, teste::CodigoProduto(b, "Cal")});
        });
        auto& w = *j.janela;
        w.Movimento_Click(5);
        w.Movimento_Click(1);
        QCOMPARE(Nome(j), QStringLiteral("P1"));
        QCOMPARE(w.Lista()->ListCount(), 3);
        QCOMPARE(w.Lista()->List(0), QStringLiteral("B1\t2,5\tunid\t%1\t1").arg(b1));
        QCOMPARE(w.Lista()->List(1), QStringLiteral("\t3\t\t8888\t2"));
        QCOMPARE(w.Lista()->List(2).section('\t', 0, 0), QStringLiteral("Cal"));
        QCOMPARE(int(w.ComposicaoAtual.size()), 4);
        QVERIFY(w.ComposicaoAtual == w.ComposicaoOriginal);
        QCOMPARE(w.ComposicaoAtual[1], (produtos::ItemComposicao{poste, b1, 2.5, true, 1}));
        QCOMPARE(w.ComposicaoAtual[2], (produtos::ItemComposicao{poste, 8888, 3, false, 2}));
        QCOMPARE(w.ComboC(2)->Texto(), QStringLiteral("B1")); // the first row in the entry fields

        // The next product has no composition: the arrays shrink back to element 0.
        w.Movimento_Click(4);
        QCOMPARE(int(w.ComposicaoAtual.size()), 1);
        QCOMPARE(w.Lista()->ListCount(), 0);
    }

    // While the lists are re-read nothing on the screen changes.
    void atualizandoListas() {
        JanelaProdutos j(Catalogo);
        j.janela->AtualizandoListas = true;
        j.janela->Movimento_Click(4);
        QCOMPARE(Nome(j), QStringLiteral("Areia"));
        j.janela->AtualizandoListas = false;
    }

    // While a record is inserted the counter is not rewritten.
    void contadorInserindo() {
        JanelaProdutos j(Catalogo);
        j.janela->Movimento_Click(4);
        comum::programa().EstaInserindo = true;
        j.janela->PosicaoModo[0] = 5;
        j.janela->MostrandoPosicao();
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/7"));
    }

    // A search marking several products: counted position among them, ends disabled, leaving keeps
    // the product with its place in the whole list.
    void filtroVarios() {
        JanelaProdutos j(Catalogo);
        auto& w = *j.janela;
        Procura("B");
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(w.Encontrados, 3);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registros encontrados"));
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Foram encontrados 3 registros,  \rcom as regras de filtro estabelecidas."));
        QVERIFY(w.FiltroVisivel() && w.Movimento(0)->isHidden());
        QCOMPARE(Nome(j), QStringLiteral("B1"));
        QCOMPARE(j.status(3), QStringLiteral("3 Registros 3/7"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, true, true}));
        w.MoveFiltro(3)->click();
        QCOMPARE(Nome(j), QStringLiteral("B2"));
        QCOMPARE(j.status(3), QStringLiteral("3 Registros 4/7"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{true, true, true, true, true}));
        w.MoveFiltro(4)->click();
        QCOMPARE(Nome(j), QStringLiteral("B3"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{true, true, true, false, false}));
        w.MoveFiltro(1)->click();
        QCOMPARE(Nome(j), QStringLiteral("B2"));
        w.MoveFiltro(0)->click();
        QCOMPARE(Nome(j), QStringLiteral("B1"));
        w.MoveFiltro(3)->click();
        w.MoveFiltro(2)->click();
        QVERIFY(!w.FiltroVisivel() && !w.Movimento(0)->isHidden());
        QCOMPARE(Nome(j), QStringLiteral("B2"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 4/7"));
        QCOMPARE(
            j.banco.valor("SELECT COUNT(*) FROM Produtos WHERE " + comum::CondicaoMarcado("CodigoProduto")).toInt(), 3);
    }

    void filtroUm() {
        JanelaProdutos j(Catalogo);
        Procura("p2");
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro encontrado"));
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Foi encontrado apenas um registro, \rcom as regras de filtro estabelecidas."));
        QCOMPARE(Nome(j), QStringLiteral("P2"));
        QCOMPARE(j.status(3), QStringLiteral("1 Registro 7/7"));
        QCOMPARE(Habilitados(j, true), (QList<bool>{false, false, true, false, false}));
    }

    // Nothing marked: the message, and the normal row stays; a cancelled dialog: not a word.
    void filtroNenhumECancelado() {
        JanelaProdutos j(Catalogo);
        j.janela->Movimento_Click(4);
        Procura("zzz");
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum registro encontrado"));
        QVERIFY(!j.janela->FiltroVisivel() && !j.janela->Movimento(0)->isHidden());
        QCOMPARE(Nome(j), QStringLiteral("Cal"));
        const int antes = j.falsos.mensagens.textos().size();
        Procura("B", true);
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(j.janela->Encontrados, -1);
        QCOMPARE(j.falsos.mensagens.textos().size(), antes);
        QVERIFY(!j.janela->FiltroVisivel());
        QCOMPARE(Nome(j), QStringLiteral("Cal"));
    }

    // Enter on a focused button presses it; the hover sound plays once per newly entered button.
    void teclaESom() {
        JanelaProdutos j(Catalogo);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(j.janela->Movimento(4), &enter);
        QCOMPARE(Nome(j), QStringLiteral("Cal"));
        ComSons(j);
        const auto passa = [&](const QList<int>& botoes) {
            for (int i : botoes) {
                QMouseEvent mover(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(j.janela->Movimento(i), &mover);
            }
        };
        // Each row starts remembering button 0: entering it first is no new button.
        passa({0, 0, 1, 1, 2, 1, 0});
        QCOMPARE(Tocados(j), (QStringList(4, "mousemov.wav")));
        // On the last record its three buttons are disabled: passing over them is silent.
        j.janela->Movimento_Click(5);
        j.falsos.sons.tocados.clear();
        passa({4, 5, 3, 2});
        QCOMPARE(Tocados(j), QStringList{"mousemov.wav"});
    }

    // The rows under the record panel: six sixths; the leave button takes the third and fourth.
    void layout() {
        JanelaProdutos j(Catalogo);
        auto& w = *j.janela;
        w.AjustandoBarras(w.Pasta(), true);
        const QRect pasta = w.Pasta()->geometry();
        for (int i = 0; i < 6; ++i) {
            const QRect r = w.Movimento(i)->geometry();
            QCOMPARE(r.left(), pasta.left() + pasta.width() * i / 6);
            QCOMPARE(r.width(), pasta.width() / 6);
            QCOMPARE(r.top(), pasta.top() + pasta.height());
        }
        w.MoveFiltroVer(w.Pasta(), true);
        QVERIFY(w.Movimento(0)->isHidden());
        const QRect sair = w.MoveFiltro(2)->geometry();
        QCOMPARE(sair.left(), pasta.left() + pasta.width() * 2 / 6);
        QCOMPARE(sair.width(), pasta.width() / 3);
        QCOMPARE(w.MoveFiltro(3)->geometry().left(), pasta.left() + pasta.width() * 4 / 6);
        w.HabilitandoNavegacao(true);
        QVERIFY(!w.Movimento(0)->isHidden());
        w.AjustandoBarras(w.Pasta(), true);
        QVERIFY(w.MoveFiltro(0)->isHidden());
    }
};

QTEST_MAIN(TstMovimento)
#include "tst_movimento.moc"
