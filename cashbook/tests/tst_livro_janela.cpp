// The cash-book window's shell: its load (March entries, an empty book, archive months), menus and
// bands, pop-ups by mode, hints, the tool and box states per mode, the close question while an
// entry is typed, the program switch, and every command of the window driven once.
#include "core/Modulos.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "tst_janela_livro.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QContextMenuEvent>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QWhatsThis>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Cuts a "|"-separated literal into the list that Textos is compared with. The source is read as
// UTF-8, so the accented Portuguese captions survive. A separator in a menu is written as an item
// of its own, "-".
QStringList Lista(const char* texto) {
    return QString::fromUtf8(texto).split(QLatin1Char('|'));
}

// Renders actions in menu order, each separator as "-", so one list comparison catches a wrong
// caption, a wrong order and a missing or extra separator. The "&" of the access keys stays in the
// text and is compared too.
QStringList Textos(const QList<QAction*>& acoes) {
    QStringList t;
    for (const QAction* a : acoes)
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

// First column of the first row as a number. When no row comes back the answer is -1, a value
// COUNT(*) cannot give, so a query without a result is not mistaken for an empty table.
int Conta(comum::BancoDados& b, const QString& sql) {
    QSqlQuery q = b.consulta(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// The seed of an empty book: only the opening balance is set and no entry is inserted. It has the
// same shape as teste::LivroMarco, so either can be handed to the window fixture.
void SemEntradas(comum::BancoDados& b) {
    b.executa("UPDATE DadosEmpresa SET SaldoCaixa = 1000");
}

// The tools an archive run keeps locked.
const char* const Travadas[] = {"ID_Gravar", "ID_Cancelar", "ID_ArquivoMorto", "ID_Novo", "ID_Alterar", "ID_Excluir"};

} // namespace

// Qt Test runs the private slots as tests, in the order declared, and a slot ending in _data fills
// the rows for the slot of the same name. Each test builds its own teste::JanelaLivro with its own
// seed, so no test depends on what an earlier one left in the book. A new test has to be declared
// here as a private slot or it is not run.
class TstLivroJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void carga_data();
    void carga();
    void arquivoMorto_data();
    void arquivoMorto();
    void bancoDanificado();
    void menus_data();
    void menus();
    void popups_data();
    void popups();
    void dicas_data();
    void dicas();
    void habilitaModo_data();
    void habilitaModo();
    void teclas();
    void fecharEditando_data();
    void fecharEditando();
    void modulos_data();
    void modulos();
    void listaNavegando();
    void comandos();
    void umaSomaPorAcao_data();
    void umaSomaPorAcao();
    void telas();
};

// The load stands on the book's last day and its last entry, with the balance at its end; an
// empty book on today with the opening balance.
void TstLivroJanela::carga_data() {
    // "dias" serves twice in the test: as the number of days in the book and as the position among
    // them. The position counts from 1, so the last of four days is 4, and 0 stands for a book
    // without days.
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<int>("dias");
    QTest::addColumn<qint64>("codigo");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("contador");
    // 1.000,00 + 100,10 - 0,50 - 1.234,56 + 10,125 - 0,10 - 0,20 + 50,00 = -75,135
    QTest::newRow("March") << false << QDate(2009, 3, 12) << 4 << qint64(7) << "Saldo até esta linha -75,14"
                           << "Diário 4/4";
    // No entry gives a date here, so the expected day is the program's own today, and the row
    // holds only while the fixture keeps that at 31-08-2009. Code 0 means that no entry is
    // current.
    QTest::newRow("empty book") << true << QDate(2009, 8, 31) << 0 << qint64(0) << "Saldo 1.000,00"
                                << "Diário 0/0";
}

void TstLivroJanela::carga() {
    QFETCH(bool, vazio);
    QFETCH(QDate, dia);
    QFETCH(int, dias);
    QFETCH(qint64, codigo);
    QFETCH(QString, saldo);
    QFETCH(QString, contador);
    // The seed is handed to the constructor because the window reads the book while it loads;
    // entries added afterwards would not be in the state checked below.
    teste::JanelaLivro j(vazio ? SemEntradas : teste::LivroMarco);
    QVERIFY(j.carregou);
    QVERIFY(comum::programa().PrincipalCarregado);
    caixa::Livro& l = *j.janela;
    QCOMPARE(l.windowTitle(), QStringLiteral("Livro Caixa"));
    QCOMPARE(l.Visao, QStringLiteral("ID_Todos"));
    // The view's tool must show as pressed, in step with Visao. A second click on a pressed view
    // hides the panel, so a wrong state here would change what the next click does.
    QVERIFY(j.menu().Estado(QStringLiteral("ID_Todos")));
    QVERIFY(!j.menu().Estado(QStringLiteral("ID_Entradas")));
    QVERIFY(!l.MortoCarregado);
    QCOMPARE(l.SaldoInicial, comum::Moeda::deDouble(1000));
    QCOMPARE(l.DiaAtual, dia);
    QCOMPARE(l.TotalDias, dias);
    // The load stands on the last day, so position and total are equal: 4 and 4 for March, 0 and 0
    // for the empty book. The status panel's "Diário 4/4" shows the same pair.
    QCOMPARE(l.PosicaoDia, dias);
    QCOMPARE(l.CodigoAtual, codigo);
    QCOMPARE(l.ValorSaldo(0)->text(), saldo);
    QCOMPARE(j.status(3), contador);
    QCOMPARE(j.status(4), QStringLiteral("Usuário: "));
    // Only the tail of each path is compared, as the folder the data lies in is not part of what
    // is tested.
    QVERIFY(l.CaminhoModelo.endsWith(QStringLiteral("Dados/Arquivo Morto/Modelo.mdb")));
    QVERIFY(l.CaminhoDados.endsWith(QStringLiteral("Dados/")));
    QVERIFY(l.CaminhoMorto.endsWith(QStringLiteral("Dados/Arquivo Morto/")));
    // Browsing: the first band, the frame closed, the boxes plain.
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QVERIFY(!j.habilitada("ID_Gravar"));
    QVERIFY(!j.habilitada("ID_Cancelar"));
    // ID_Modulo9 is the cash book's own entry in the program switch, so it is off even while
    // browsing.
    QVERIFY(!j.habilitada("ID_Modulo9"));
    for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Filtrar", "ID_ArquivoMorto", "ID_RelCaixa",
                           "ID_Modulo3", "ID_Entradas"})
        QVERIFY2(j.menu().Disponivel(QString::fromUtf8(id)), id);
    QVERIFY(!l.FrameLivro()->isEnabled());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(l.TextoC(i)->estilo(), comum::CaixaEntrada::Simples);
    QVERIFY(l.NavegacaoVisivel());
    QVERIFY(!l.FiltroVisivel());
    // With fewer than two days no step is offered; on the last of four the forward ones are off.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(l.Movimento(i)->isEnabled(), dias > 1 && i < 3);
    // The sizes are written in twips and divided by 15, the twips in one pixel at 96 dpi. Integer
    // division drops the rest: 288 / 15 gives 19, not 19.2. The panel comes to 663 x 370 pixels
    // and the list to a width of 647.
    QCOMPARE(l.Movimento(0)->height(), 288 / 15);
    QCOMPARE(l.Pasta()->size(), QSize(9945 / 15, 5550 / 15));
    QCOMPARE(l.Lista()->width(), 9705 / 15);
    // The list holds the current day's entries, not the whole book: the March book has seven, but
    // only one on its last day.
    QCOMPARE(l.Lista()->ListCount(), vazio ? 0 : 1);
    QCOMPARE(j.mensagens(), QStringList{});
}

// Archive months loaded: the caption says so, the balance starts at 0 and the writing tools stay
// locked, also after a view switch (which keeps the caption's suffix); a missing value is no archive.
void TstLivroJanela::arquivoMorto_data() {
    // The value is kept as text because it is pasted into the UPDATE as it stands; that way one
    // column can carry -1, 0 and the bare word NULL.
    QTest::addColumn<QString>("morto");
    QTest::addColumn<bool>("travado");
    QTest::newRow("archive") << "-1" << true;
    QTest::newRow("no archive") << "0" << false;
    QTest::newRow("missing value") << "NULL" << false;
}

void TstLivroJanela::arquivoMorto() {
    QFETCH(QString, morto);
    QFETCH(bool, travado);
    // "morto" is captured by value and the flag is set after the March entries, so the book is
    // complete and already marked when the window loads.
    teste::JanelaLivro j([morto](comum::BancoDados& b) {
        teste::LivroMarco(b);
        b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ") + morto);
    });
    QVERIFY(j.carregou);
    caixa::Livro& l = *j.janela;
    const QString legenda =
        travado ? QStringLiteral("Livro Caixa   [Arq. Mortos Carregados]") : QStringLiteral("Livro Caixa");
    QCOMPARE(l.windowTitle(), legenda);
    QCOMPARE(l.MortoCarregado, travado);
    // Only the start changes, not the entries. The same seven movements add up to -1.075,135, so
    // the label reads -1.075,14 from 0 and -75,14 from 1.000,00.
    QCOMPARE(l.SaldoInicial, comum::Moeda::deDouble(travado ? 0 : 1000));
    // The last entry shown: its running balance, the day's end.
    QCOMPARE(l.ValorSaldo(0)->text(), travado ? QStringLiteral("Saldo até esta linha -1.075,14")
                                              : QStringLiteral("Saldo até esta linha -75,14"));
    // Gravar and Cancelar wait for an edit; only the all-entries view offers the record tools.
    const auto confere = [&](const char* quando) {
        const bool todos = l.Visao == QLatin1String("ID_Todos");
        for (const char* id : Travadas) {
            const QLatin1String f(id);
            // The rule for the six tools. Without an archive, "ID_Todos" leaves four of them on
            // (ArquivoMorto, Novo, Alterar, Excluir) and "ID_Entradas" only ID_ArquivoMorto. With
            // an archive loaded all six are off in either view.
            const bool esperada = !travado && f != QLatin1String("ID_Gravar") && f != QLatin1String("ID_Cancelar") &&
                                  (todos || f == QLatin1String("ID_ArquivoMorto"));
            QVERIFY2(j.habilitada(id) == esperada, qPrintable(QStringLiteral("%1 %2").arg(quando, id)));
        }
    };
    confere("after load");
    // The double-click on an entry alters only outside an archive run.
    l.Lista()->DefineListIndex(0);
    l.Lista_DuploClique();
    QCOMPARE(comum::programa().EstaAlterando, !travado);
    // The alteration just opened is dropped again, since the view tools are disabled while an
    // entry is edited and the clicks below would fail.
    if (!travado) QVERIFY(j.clica("ID_Cancelar"));
    QVERIFY(!comum::programa().Editando());
    for (const char* visao : {"ID_Entradas", "ID_Todos"}) {
        QVERIFY2(j.clica(visao), visao);
        confere(visao);
        if (QLatin1String(visao) == QLatin1String("ID_Todos")) QCOMPARE(l.windowTitle(), legenda);
    }
}

// Damaged entries at load: the message, the error sound and no window; the program ends.
void TstLivroJanela::bancoDanificado() {
    teste::JanelaLivro j([](comum::BancoDados& b) {
        teste::LivroMarco(b);
        // The entries' table pointing at a page that is not there: read as damage.
        QSqlQuery v = b.consulta("PRAGMA schema_version");
        // The current schema version is read before anything is changed, as the step below has to
        // write a higher one.
        v.next();
        const int versao = v.value(0).toInt();
        // SQLite refuses an UPDATE on sqlite_master unless writable_schema is on. It is switched
        // off again once the row has been changed.
        b.executa("PRAGMA writable_schema = ON");
        // The statement itself succeeds; the damage shows only when the table is read and SQLite
        // looks for a page past the end of the file.
        b.executa("UPDATE sqlite_master SET rootpage = 999999 WHERE name = 'Ordalim'");
        // A new schema version makes SQLite read the schema again. Without it the open connection
        // could go on with the root page it has cached, and the load would succeed.
        b.executa(QStringLiteral("PRAGMA schema_version = %1").arg(versao + 1));
        b.executa("PRAGMA writable_schema = OFF");
    });
    QVERIFY(!j.carregou);
    QVERIFY(!comum::programa().PrincipalCarregado);
    // One message and no more: the load must stop at the first damaged read and not report each
    // later one. The "\r" is the line break inside the text.
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Existe erro no banco de dados.\rSerá corrigido este erro.")});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Erro no Arquivo de Dados"));
    QVERIFY(j.sons().filter(QStringLiteral("somerro")).size() >= 1);
    // The failed load also has to leave the program without its company record, not just without a
    // window.
    QVERIFY(!comum::programa().empresa);
}

void TstLivroJanela::menus_data() {
    // "id" names either a menu or a toolbar; the test finds out which by asking for a toolbar
    // first.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("itens");
    QTest::newRow("Arquivo") << "ID_Arquivo"
                             << Lista("&Transferir para arq. morto ...|-|&Gravar Lancto|&Cancelar|-|&Sair do Programa");
    QTest::newRow("Editar") << "ID_Editar"
                            << Lista("&Novo Lancto|&Alterar Lancto|&Excluir Lancto|-|&Filtrar registros");
    QTest::newRow("Visualizar") << "ID_Visualizar" << Lista("&Entradas e Saídas|-|En&tradas|&Saídas");
    QTest::newRow("Relatórios") << QStringLiteral("ID_Relatórios")
                                << Lista("&Livro Caixa em um período|Livro &Caixa filtrado");
    QTest::newRow("Módulos") << QStringLiteral("ID_Módulos")
                             << Lista("Duvavoza de &Pessoas|&Duvavoza de Contas|Contas à Pagar e &Receber|"
                                      "R&elatório de Produção|Duvavoza &de Produtos|&Traços de Concreto|"
                                      "&Orçamentos e Rezove|Controle &Bancário|&Livro Caixa|Controle &Duzerarivuza");
    QTest::newRow("Ajuda") << "ID_Ajuda"
                           << Lista("Tópicos da &Ajuda|-|&Conteúdo e Índice|&O que é isto?|-|"
                                    "Checar nova &versão ...|&Enviar um cometário ...|-|&Sobre o Programa");
    QTest::newRow("EditarE") << "ID_EditarE" << Lista("&Novo Lancto|&Alterar Lancto|&Excluir Lancto|-|O que é isto?");
    // ID_ArquivoE and ID_EditarE are the two menus PopupDoMenu chooses between for the right
    // click. They are checked here as built and in the pop-up test as shown.
    QTest::newRow("ArquivoE") << "ID_ArquivoE" << Lista("&Gravar Lancto|&Cancelar|-|O que é isto?");
    QTest::newRow("Barra1") << "Barra1"
                            << Lista("&Entradas e Saídas|En&tradas|&Saídas|-|&Novo Lancto|&Alterar Lancto|"
                                     "&Excluir Lancto|-|&Filtrar registros|-|&O que é isto?|-|&Sair do Programa");
    QTest::newRow("Barra2") << "Barra2" << Lista("&Gravar Lancto|-|&Cancelar|-|&O que é isto?");
}

void TstLivroJanela::menus() {
    QFETCH(QString, id);
    QFETCH(QStringList, itens);
    teste::JanelaLivro j;
    // Barra gives null for an id that is no toolbar, and the test then goes on to the menus. A
    // toolbar row is finished after its items.
    if (QToolBar* barra = j.menu().Barra(id)) {
        QCOMPARE(Textos(barra->actions()), itens);
        return;
    }
    QVERIFY(j.menu().Menu(id));
    QCOMPARE(Textos(j.menu().Menu(id)->actions()), itens);
    // The menu bar's titles and the tool tips do not depend on the row, so they are checked once,
    // with the first menu, and not again for every row.
    if (id == QLatin1String("ID_Arquivo")) {
        QStringList barra;
        for (QAction* a : j.janela->menuBar()->actions())
            barra << a->text();
        QCOMPARE(barra, Lista("&Arquivo|&Editar|&Visualizar|Rela&tórios|&Módulos|Aj&uda"));
        // These are the short tips at the pointer. The longer hover texts of the status panel are
        // a separate set, tested in dicas: ID_Todos, for one, has a different text in each.
        const QList<QPair<const char*, const char*>> dicas = {
            {"ID_Novo", "Incluir um novo lançamento"},
            {"ID_Alterar", "Alterar um lançamento"},
            {"ID_Excluir", "Excluir um lançamento"},
            {"ID_Filtrar", "Localizar registros"},
            {"ID_Gravar", "Salvar lançamento"},
            {"ID_Cancelar", "Cancelar alterações"},
            {"ID_Sair", "Sair do Programa"},
            {"ID_ArquivoMorto", "Para transferir lançamentos para o arquivo morto."},
            {"ID_RelCaixa", "Relatório do livro caixa em um período de tempo"},
            {"ID_Checarnova", "Checar nova versão do programa"},
            {"ID_EnviarMail", "Enviar um comentário por e-mail"},
            {"ID_Todos", "Todos os lançamentos"},
            {"ID_Entradas", "Apenas os lançamentos de Entradas"},
            {"ID_Saidas", "Apenas os lançamentos de Saídas"}};
        for (const auto& [ferramenta, dica] : dicas)
            QCOMPARE(j.menu().Acao(QString::fromUtf8(ferramenta))->toolTip(), QString::fromUtf8(dica));
    }
}

// The right-click pop-up over the window, the list and the frame: Novo/Alterar/Excluir while
// browsing, Gravar/Cancelar while an entry is typed; "O que é isto?" opens the help of the control
// it was opened for, which is kept only while it is open.
void TstLivroJanela::popups_data() {
    QTest::addColumn<bool>("editando");
    QTest::addColumn<QStringList>("entradas");
    QTest::newRow("browsing") << false << Lista("&Novo Lancto|&Alterar Lancto|&Excluir Lancto|-|O que é isto?");
    QTest::newRow("editing") << true << Lista("&Gravar Lancto|&Cancelar|-|O que é isto?");
}

void TstLivroJanela::popups() {
    QFETCH(bool, editando);
    QFETCH(QStringList, entradas);
    teste::JanelaLivro j(teste::LivroMarco);
    caixa::Livro& l = *j.janela;
    // The window has to be on screen, because the clicks below are given in global coordinates and
    // the pop-up opens at a real position.
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    if (editando) {
        // The state is set by hand, without the insert command: the flag says that an entry is
        // typed and HabilitaModo brings the tools and boxes in line with it. Both are needed for
        // the state a real insert would have.
        comum::programa().EstaInserindo = true;
        l.HabilitaModo(QStringLiteral("Inserir"));
    }
    QCOMPARE(l.PopupDoMenu(), editando ? QStringLiteral("ID_ArquivoE") : QStringLiteral("ID_EditarE"));
    for (QWidget* w :
         QList<QWidget*>{l.centralWidget(), l.Lista()->viewport(), l.FrameLivro(), l.TextoC(3)->editor(), l.Valor()}) {
        // The list is shared with the callback, which fills it when the pop-up opens. Each widget
        // gets a new one, so entries seen for an earlier widget cannot satisfy the comparison.
        auto vistas = std::make_shared<QStringList>();
        // Registered before the click is sent: the pop-up runs its own event loop, and sendEvent
        // does not return until something has closed it.
        teste::QuandoPopup(QString(), vistas);
        // The event goes to the widget that receives it in real use: the list's viewport, and the
        // inner editor of the text box, which would otherwise offer its own editing menu.
        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(w, &clique);
        QCOMPARE(*vistas, entradas);
    }
    // 4321 is just a recognisable topic given to the list. Finding it again in the help call
    // proves that the help was opened for the control under the click.
    comum::JanelaPrincipal::DefineContextoAjuda(l.Lista(), 4321);
    QWidget* guardado = nullptr;
    QObject::connect(&l, &caixa::Livro::comandoExecutado, &l, [&](const QString& id) {
        // The clicked control is read from inside the command's signal, while it is still held.
        // After MenuBotao returns it is already null, as checked below, so a later read would say
        // nothing.
        if (id == QStringLiteral("ID_Oqueé")) guardado = l.ControleClicado();
    });
    auto vistas = std::make_shared<QStringList>();
    teste::QuandoPopup(QStringLiteral("O que é isto?"), vistas);
    l.MenuBotao(l.Lista());
    QCOMPARE(*vistas, entradas);
    QCOMPARE(guardado, static_cast<QWidget*>(l.Lista()));
    QVERIFY(!l.ControleClicado());
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    QCOMPARE(j.falsos.ajuda.abertas[0].second, 4321);
}

// The hover texts in panel 1 with the hover sound; a menu title keeps the panel, and leaving the
// tools leaves the last text.
void TstLivroJanela::dicas_data() {
    // The expected text of panel 1 for each tool. The menu title's row leaves it blank, which the
    // test reads as "the panel keeps what it had".
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Todos") << "ID_Todos"
                           << "Todos os lançamentos, tanto os de entradas quanto os de saídas";
    QTest::newRow("Saidas") << "ID_Saidas"
                            << "Somente lançamentos de saídas";
    QTest::newRow("ArquivoMorto") << "ID_ArquivoMorto"
                                  << "Para transferir o arquivo morto a partir de uma data";
    QTest::newRow("Filtrado") << "ID_Filtrado"
                              << "Livro caixa com os registros filtrados";
    QTest::newRow("Filtrar") << "ID_Filtrar"
                             << "Localizar registros a partir de um critério";
    QTest::newRow("EnviarMail") << "ID_EnviarMail"
                                << "Para enviar um comentário, sugestão, critíca";
    QTest::newRow("Modulo8") << "ID_Modulo8"
                             << "Encerrar este módulo e iniciar o Orçamento e Rezove";
    QTest::newRow("Modulo10") << "ID_Modulo10"
                              << "Encerrar este módulo e iniciar o Controle do Duzerarivuza";
    QTest::newRow("Oqueé") << QStringLiteral("ID_Oqueé") << "Ajuda local";
    QTest::newRow("Conteúdo") << QStringLiteral("ID_ConteúdoeÍndice") << "Ajuda - Conteúdo e Índice";
    QTest::newRow("menu title") << "ID_Visualizar"
                                << "";
}

void TstLivroJanela::dicas() {
    QFETCH(QString, id);
    QFETCH(QString, texto);
    teste::JanelaLivro j;
    // A known text goes into the panel first. Without it an untouched panel could not be told from
    // one that had been cleared.
    comum::MostraStatus(QStringLiteral("antes"));
    // The sounds are counted before and after, because the load may already have played some; only
    // the difference belongs to this hover.
    const int sons = int(j.sons().filter(QStringLiteral("mousemov")).size());
    // The signal is emitted directly with the tool's own status text, so the test needs neither a
    // visible menu nor a moving pointer.
    Q_EMIT j.menu().entrou(id, j.menu().TextoStatus(id));
    const QString esperado = texto.isEmpty() ? QStringLiteral("antes") : texto;
    QCOMPARE(j.status(1), esperado);
    // Exactly one more sound, for the menu title too, although that one leaves the text alone.
    QCOMPARE(int(j.sons().filter(QStringLiteral("mousemov")).size()), sons + 1);
    Q_EMIT j.menu().saiu(id);
    QCOMPARE(j.status(1), esperado);
}

// The mode table, with and without archive months; another mode text changes nothing.
void TstLivroJanela::habilitaModo_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("morto");
    QTest::addColumn<bool>("editando");
    QTest::addColumn<bool>("filtro"); // in the filtered browse before
    QTest::newRow("browse") << "Visualizar" << false << false << false;
    QTest::newRow("insert") << "Inserir" << false << true << false;
    QTest::newRow("alter") << "Alterar" << false << true << false;
    QTest::newRow("browse, archive") << "Visualizar" << true << false << false;
    QTest::newRow("other text") << "Editar" << false << false << false;
    QTest::newRow("browse, filtered") << "Visualizar" << false << false << true;
    QTest::newRow("alter, filtered") << "Alterar" << false << true << true;
}

void TstLivroJanela::habilitaModo() {
    QFETCH(QString, modo);
    QFETCH(bool, morto);
    QFETCH(bool, editando);
    QFETCH(bool, filtro);
    teste::JanelaLivro j([morto](comum::BancoDados& b) {
        teste::LivroMarco(b);
        if (morto) b.executa("UPDATE DadosEmpresa SET Morto = -1");
    });
    caixa::Livro& l = *j.janela;
    // The filtered row is shown before the mode is set, so the test sees whether HabilitaModo
    // keeps it for browsing and takes it away for an edit.
    if (filtro) l.MoveFiltroVer(l.Pasta(), true);
    // Only the mode text is passed; the program's insert and alter flags stay unset. The checks
    // below therefore show what the mode table does by itself.
    l.HabilitaModo(modo);
    // The two rows never show together; an edit shows neither.
    QCOMPARE(l.FiltroVisivel(), filtro && !editando);
    QCOMPARE(j.menu().BarraVisivel(QStringLiteral("Barra1")), !editando);
    QCOMPARE(j.menu().BarraVisivel(QStringLiteral("Barra2")), editando);
    QCOMPARE(j.habilitada("ID_Editar"), !editando);
    QCOMPARE(j.habilitada("ID_Gravar"), editando);
    QCOMPARE(j.habilitada("ID_Cancelar"), editando);
    for (const char* id : {"ID_RelCaixa", "ID_Módulos", "ID_Todos", "ID_Entradas", "ID_Saidas"})
        QVERIFY2(j.menu().Habilitada(QString::fromUtf8(id)) == !editando, id);
    // The transfer to the archive is the one tool here that needs both conditions: no entry being
    // edited and no archive months loaded.
    QCOMPARE(j.habilitada("ID_ArquivoMorto"), !editando && !morto);
    // These three depend on the archive alone and stay enabled during an edit. What keeps them out
    // of reach then is the disabled ID_Editar menu and the hidden Barra1.
    for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir"})
        QVERIFY2(j.habilitada(id) == !morto, id);
    QCOMPARE(l.NavegacaoVisivel(), !editando && !filtro);
    QCOMPARE(l.FrameLivro()->isEnabled(), editando);
    // The boxes change their kind with the mode: the first becomes a date box and the next two
    // become drop-down lists for the edit. While browsing all three are plain, so they show the
    // entry without offering a choice.
    QCOMPARE(l.TextoC(0)->estilo(), editando ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples);
    QCOMPARE(l.TextoC(1)->estilo(), editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    QCOMPARE(l.TextoC(2)->estilo(), editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    // Back to browsing: the browse row again, the filtered one hidden.
    if (editando) {
        l.HabilitaModo(QStringLiteral("Visualizar"));
        QVERIFY(l.NavegacaoVisivel());
        QVERIFY(!l.FiltroVisivel());
        QVERIFY(!j.habilitada("ID_Gravar"));
    }
}

// Esc while browsing asks before closing; while an entry is typed it drops the entry without a
// question. F1 opens the program's help.
void TstLivroJanela::teclas() {
    teste::JanelaLivro j(teste::LivroMarco);
    caixa::Livro& l = *j.janela;
    l.show();
    QTest::keyClick(l.Lista(), Qt::Key_F1);
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    // Only the end of the help file's path is compared, as its folder may differ.
    QVERIFY(j.falsos.ajuda.abertas[0].first.endsWith(QStringLiteral("Contas.chm")));

    QVERIFY(j.clica("ID_Novo"));
    l.TextoC(3)->DefineTexto(QStringLiteral("Troco"));
    // The key goes to the editor inside the box, where the focus is while typing, so Esc has to
    // find its way from there to the window.
    QTest::keyClick(l.TextoC(3)->editor(), Qt::Key_Escape);
    QVERIFY(j.mensagens().isEmpty());
    QVERIFY(!comum::programa().Editando());
    QVERIFY(l.isVisible());
    QVERIFY(l.NavegacaoVisivel());
    // The March book's seven entries: the typed "Troco" was never inserted.
    QCOMPARE(Conta(j.banco, QStringLiteral("SELECT COUNT(*) FROM Ordalim")), 7);

    // The answer is queued before the key is pressed, because the question is asked and answered
    // within the keyClick call.
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    QTest::keyClick(l.Lista(), Qt::Key_Escape);
    // This is the only message so far, which also confirms that the first Esc, during the insert,
    // asked nothing.
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer sair do programa?")});
    QVERIFY(l.isVisible());
    j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    QTest::keyClick(l.Lista(), Qt::Key_Escape);
    QVERIFY(!l.isVisible());
    // Closing also lets go of the program's database, so no query through it can follow.
    QVERIFY(!comum::programa().banco);
}

// Closing while an entry is typed (the close box, "Sair do Programa") asks first: No keeps the
// window and the entry, Yes closes and drops it, nothing written.
void TstLivroJanela::fecharEditando_data() {
    QTest::addColumn<QString>("como");
    QTest::newRow("close box") << "";
    QTest::newRow("Sair") << "ID_Sair";
}

void TstLivroJanela::fecharEditando() {
    QFETCH(QString, como);
    teste::JanelaLivro j(teste::LivroMarco);
    caixa::Livro& l = *j.janela;
    l.show();
    QVERIFY(j.clica("ID_Novo"));
    QVERIFY(comum::programa().EstaInserindo);
    l.TextoC(3)->DefineTexto(QStringLiteral("Troco"));
    // Both ways of closing go through one lambda, so the same checks follow either. A QVERIFY that
    // fails inside it leaves the lambda only; the test goes on and is still marked as failed.
    const auto fecha = [&] {
        if (como.isEmpty())
            l.close();
        else
            QVERIFY(j.clica(como));
    };
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    fecha();
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer sair do programa?")});
    const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
    QCOMPARE(m.titulo, QStringLiteral("Finalizando"));
    // The second button, No, is the default, so pressing Enter without reading keeps the window
    // and the entry.
    QCOMPARE(m.estilo, int(comum::vb::YesNo | comum::vb::DefaultButton2 | comum::vb::Question));
    QVERIFY(l.isVisible());
    QVERIFY(comum::programa().EstaInserindo);
    QCOMPARE(l.TextoC(3)->Texto(), QStringLiteral("Troco"));

    j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    fecha();
    QVERIFY(!l.isVisible());
    QVERIFY(!comum::programa().EstaInserindo);
    QVERIFY(!comum::programa().banco);
    // Leaving is not a program switch: no other program may be started on the way out.
    QVERIFY(j.falsos.programas.iniciados.isEmpty());
    // Closing hides the window but does not destroy it; its controls can still be reached until
    // the fixture goes.
    QVERIFY(l.FrameLivro());
}

// The program switch while browsing closes without a question and starts the program; the own
// program's entry is disabled.
void TstLivroJanela::modulos_data() {
    QTest::addColumn<QString>("id");
    // "modulo" is the number of the program expected to start, and 0 means that the click must do
    // nothing.
    QTest::addColumn<int>("modulo");
    QTest::newRow("bank") << "ID_Modulo3" << 3;
    QTest::newRow("people") << "ID_Modulo1" << 1;
    QTest::newRow("own program") << "ID_Modulo9" << 0;
}

void TstLivroJanela::modulos() {
    QFETCH(QString, id);
    QFETCH(int, modulo);
    teste::JanelaLivro j(teste::LivroMarco);
    j.janela->show();
    // clica answers whether the command could be given. For the own program 0 > 0 is false, so the
    // click has to be refused there.
    QCOMPARE(j.clica(id), modulo > 0);
    if (!modulo) {
        QVERIFY(j.janela->isVisible());
        return;
    }
    QVERIFY(!j.janela->isVisible());
    QCOMPARE(j.mensagens(), QStringList{});
    QCOMPARE(j.falsos.programas.iniciados.size(), 1);
    QVERIFY(j.falsos.programas.iniciados[0].first.contains(comum::ExecutavelDoModulo(modulo)));
    // The choice is back at 0 after the start, so a later close would not start the same program
    // again.
    QCOMPARE(comum::programa().ModuloEscolhido, 0);
}

// The list by mouse and keys: a chosen row is noted and shown; Enter passes while browsing; the
// double-click alters in the all-entries view only. While editing Enter is swallowed and a chosen
// row does not replace the entry being typed.
void TstLivroJanela::listaNavegando() {
    teste::JanelaLivro j(teste::LivroMarco);
    caixa::Livro& l = *j.janela;
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    comum::ListaLinhas* lista = l.Lista();
    // visualRect answers in the viewport's coordinates, so the mouse events below must be sent to
    // the viewport and not to the list itself.
    const auto centro = [lista](int linha) { return lista->visualRect(lista->model()->index(linha, 1)).center(); };

    // The receipts view: no alter from the list.
    QVERIFY(j.clica("ID_Entradas"));
    // The double-click needs a row under it; on an empty list the check after it would pass
    // without testing anything.
    QVERIFY(lista->ListCount() >= 1);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro(0));
    QVERIFY(!comum::programa().Editando());
    QVERIFY(j.clica("ID_Todos"));

    l.Movimento_Click(1); // 09-03: "Selos" and "Envelopes"
    QCOMPARE(lista->ListCount(), 2);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro(1));
    QCOMPARE(l.LinhaClicada, 1);
    QCOMPARE(l.TextoC(3)->Texto(), QStringLiteral("Envelopes"));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro(0));
    QCOMPARE(l.LinhaClicada, 0);
    QCOMPARE(l.TextoC(3)->Texto(), QStringLiteral("Selos"));
    // The right button only opens the pop-up: the row highlighted stays the entry shown.
    QTest::mousePress(lista->viewport(), Qt::RightButton, {}, centro(1));
    QTest::mouseRelease(lista->viewport(), Qt::RightButton, {}, centro(1));
    QCOMPARE(lista->ListIndex(), 0);
    QCOMPARE(l.LinhaClicada, 0);
    QCOMPARE(l.TextoC(3)->Texto(), QStringLiteral("Selos"));
    // The key goes in by reference and the handler answers through it: still 13 means that Enter
    // goes on to the list, 0 means that it was swallowed.
    int tecla = 13;
    l.Lista_Enter(tecla);
    QCOMPARE(tecla, 13);
    QVERIFY(!comum::programa().Editando());

    // The double-click lands on row 1 while row 0 is the entry shown. The alteration must open the
    // row under the pointer, hence "Envelopes" and not "Selos".
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro(1));
    QVERIFY(comum::programa().EstaAlterando);
    QCOMPARE(l.TextoC(3)->Texto(), QStringLiteral("Envelopes"));
    l.TextoC(3)->DefineTexto(QStringLiteral("Envelopes pardos"));
    l.Lista_Enter(tecla);
    QCOMPARE(tecla, 0);
    // The same Enter as a real key press: the alteration must still be open afterwards.
    QTest::keyClick(lista, Qt::Key_Return);
    QVERIFY(comum::programa().EstaAlterando);
    // The row is noted, so LinhaClicada goes from 1 to 0, but the boxes keep the typed text.
    // Loading the row here would lose what the user has written.
    l.Lista_Escolhida(0);
    QCOMPARE(l.LinhaClicada, 0);
    QCOMPARE(l.TextoC(3)->Texto(), QStringLiteral("Envelopes pardos"));
    QVERIFY(j.clica("ID_Cancelar"));
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(j.mensagens(), QStringList{});
}

// Every command of the window once, in browse mode, the dialogs answered: each runs, says so, and
// shows its effect; the filtered browse ends before any.
void TstLivroJanela::comandos() {
    teste::JanelaLivro j(teste::LivroMarco);
    caixa::Livro& l = *j.janela;
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    QStringList feitos;
    // Each finished command reports its id here; roda empties the list before a click and looks at
    // it after.
    QObject::connect(&l, &caixa::Livro::comandoExecutado, [&feitos](const QString& f) { feitos << f; });
    const auto fechaModal = [](bool* aberto = nullptr) {
        // The callback has to be in place before the command is given, because a modal dialog
        // holds the click until it is closed.
        teste::QuandoModal([aberto](QWidget* w) {
            // A null widget means that no dialog came up. "aberto" then ends as false and the
            // QVERIFY after the command fails, instead of the run passing unnoticed.
            if (aberto) *aberto = w != nullptr;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else if (w)
                w->close();
        });
    };
    const auto roda = [&](const QString& id) {
        const int sons = int(j.sons().filter(QStringLiteral("mousecli")).size());
        feitos.clear();
        QVERIFY2(j.clica(id), qPrintable(id));
        // Exactly one id and the right one: a command that set off a second command, or reported
        // twice, would fail here.
        QCOMPARE(feitos, QStringList{id});
        QVERIFY2(int(j.sons().filter(QStringLiteral("mousecli")).size()) >= sons + 1, qPrintable(id));
    };

    // Views.
    roda(QStringLiteral("ID_Entradas"));
    QCOMPARE(l.windowTitle(), QStringLiteral("Livro Caixa - Entradas"));
    // The view stands on the last day that has an entry of its kind: receipts end on 12-03, while
    // payments, below, end on 09-03.
    QCOMPARE(l.DiaAtual, QDate(2009, 3, 12));
    QVERIFY(!j.habilitada("ID_Novo"));
    roda(QStringLiteral("ID_Saidas"));
    QCOMPARE(l.windowTitle(), QStringLiteral("Livro Caixa - Saídas"));
    QCOMPARE(l.DiaAtual, QDate(2009, 3, 9));
    roda(QStringLiteral("ID_Todos"));
    QCOMPARE(l.windowTitle(), QStringLiteral("Livro Caixa"));
    QVERIFY(j.habilitada("ID_Novo"));
    // The pressed view clicked again hides the panel; pressed again it comes back.
    roda(QStringLiteral("ID_Todos"));
    QVERIFY(l.Pasta()->isHidden());
    // With the panel hidden there is no entry to be seen, so the record tools are locked although
    // the view is still the one with all entries.
    QVERIFY(!j.habilitada("ID_Novo"));
    roda(QStringLiteral("ID_Todos"));
    QVERIFY(!l.Pasta()->isHidden());

    // Insert, then cancel.
    roda(QStringLiteral("ID_Novo"));
    QVERIFY(comum::programa().EstaInserindo);
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QVERIFY(!l.NavegacaoVisivel());
    roda(QStringLiteral("ID_Cancelar"));
    QVERIFY(!comum::programa().Editando());
    QVERIFY(l.NavegacaoVisivel());
    // Alter, save with nothing changed.
    roda(QStringLiteral("ID_Alterar"));
    QVERIFY(comum::programa().EstaAlterando);
    // An alteration saved as it was opened must end like any other, back in browse mode and with
    // the seven entries still there.
    roda(QStringLiteral("ID_Gravar"));
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(Conta(j.banco, QStringLiteral("SELECT COUNT(*) FROM Ordalim")), 7);
    // Delete, answered No.
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    roda(QStringLiteral("ID_Excluir"));
    QCOMPARE(j.mensagens().last(), QStringLiteral("Apaga este Registro?"));
    QCOMPARE(Conta(j.banco, QStringLiteral("SELECT COUNT(*) FROM Ordalim")), 7);

    // Dialogs, each left without a choice.
    bool aberto = false;
    // The filtered row is put up first, so that the filter command is also given from the filtered
    // browse.
    l.MoveFiltroVer(l.Pasta(), true);
    QVERIFY(l.FiltroVisivel());
    fechaModal(&aberto);
    roda(QStringLiteral("ID_Filtrar"));
    QVERIFY(aberto);
    aberto = false;
    fechaModal(&aberto);
    roda(QStringLiteral("ID_ArquivoMorto"));
    QVERIFY(aberto);
    QCOMPARE(Conta(j.banco, QStringLiteral("SELECT COUNT(*) FROM Ordalim")), 7);
    aberto = false;
    fechaModal(&aberto);
    roda(QStringLiteral("ID_RelCaixa"));
    QVERIFY(aberto);
    // Leaving the report dialog must not count as confirming it, or the report would be taken as
    // ordered.
    QVERIFY(!comum::programa().FoiConfirmado);
    aberto = false;
    fechaModal(&aberto);
    roda(QStringLiteral("ID_Filtrado"));
    aberto = false;
    fechaModal(&aberto);
    roda(QStringLiteral("ID_SobreoPrograma"));
    QVERIFY(aberto);

    // Help, mail, what's-this.
    const struct {
        const char* id;
        // The help topic expected in the second half of the noted call; 0 is what the two general
        // help commands pass.
        int topico;
    } ajudas[] = {{"ID_AjudadoPrograma", 0}, {"ID_ConteúdoeÍndice", 0}, {"ID_Checarnova", 31020}};
    for (const auto& a : ajudas) {
        // Emptied before every command, so the count of 1 belongs to this command alone.
        j.falsos.ajuda.abertas.clear();
        roda(QString::fromUtf8(a.id));
        QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
        QCOMPARE(j.falsos.ajuda.abertas[0].second, a.topico);
    }
    roda(QStringLiteral("ID_EnviarMail"));
    QCOMPARE(j.falsos.programas.urls.size(), 1);
    roda(QStringLiteral("ID_Oqueéisto?"));
    QVERIFY(QWhatsThis::inWhatsThisMode());
    // The mode must be left by hand: Qt keeps it on and would take the next click as a question
    // about the control.
    QWhatsThis::leaveWhatsThisMode();

    // In filter mode any command brings the browse row back first.
    l.MoveFiltroVer(l.Pasta(), true);
    j.falsos.ajuda.abertas.clear();
    roda(QStringLiteral("ID_Checarnova"));
    QVERIFY(!l.FiltroVisivel());
    QVERIFY(l.NavegacaoVisivel());

    // This has to be the last command, as it closes the window and releases the database.
    roda(QStringLiteral("ID_Sair"));
    QVERIFY(!l.isVisible());
    QVERIFY(!comum::programa().banco);
    QVERIFY(j.falsos.programas.iniciados.isEmpty());
}

namespace {

// The sum statements the window runs (a day's balances cost a pass over the book before the day).
int somas = 0;
// Called by SQLite whenever a traced statement starts, with the prepared statement as its third
// argument. It is a plain C callback, so the count is kept in a variable outside. The search is
// case-sensitive: a sum written in lower case would not be counted.
int ContaSomas(unsigned, void*, void* comando, void*) {
    const QByteArray sql(sqlite3_sql(static_cast<sqlite3_stmt*>(comando)));
    if (sql.contains("SUM(") || sql.contains("SOMADM(")) ++somas;
    return 0;
}

} // namespace

// One user action sums the day's balances once: the label, the day's boxes and the list agree
// without a second pass over the book.
void TstLivroJanela::umaSomaPorAcao_data() {
    // "acao" picks the branch in the test: a text beginning with "ID_" is clicked as it stands,
    // the other words stand for short sequences, and the load rows give no action.
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("saldo"); // ValorSaldo(0) after the action
    QTest::newRow("load") << false << ""
                          << "Saldo até esta linha -75,14";
    QTest::newRow("load, empty book") << true << ""
                                      << "Saldo 1.000,00";
    // One day back is 09-03, where the first of the two entries is shown: 1.000,00 + 100,10 - 0,50
    // - 1.234,56 + 10,125 - 0,10 = -124,935, displayed as -124,94.
    QTest::newRow("day step") << false << "dia"
                              << "Saldo até esta linha -124,94";
    // The balance after the book's first entry: 1.000,00 + 100,10.
    QTest::newRow("month step") << false << "mes"
                                << "Saldo até esta linha 1.100,10";
    // Receipts alone: 1.000,00 + 100,10 + 10,125 + 50,00 = 1.160,225, displayed as 1.160,23.
    QTest::newRow("view switch") << false << "ID_Entradas"
                                 << "Saldo até esta linha 1.160,23";
    QTest::newRow("view switch leaving the filtered browse") << false << "filtro"
                                                             << "Saldo até esta linha 1.160,23";
    QTest::newRow("save") << false << "grava"
                          << "Saldo até esta linha -75,14";
    QTest::newRow("cancel on an empty book") << true << "cancela"
                                             << "Saldo 1.000,00";
    // Without the last entry its day is gone too, and the window falls back to 09-03, with the
    // same balance as the day step.
    QTest::newRow("delete") << false << "exclui"
                            << "Saldo até esta linha -124,94";
    // The book starts with a single receipt of 10,00, inserted by the test; once it is deleted
    // only the opening balance is left.
    QTest::newRow("delete the book's last entry") << true << "excluiUltimo"
                                                  << "Saldo 1.000,00";
}

void TstLivroJanela::umaSomaPorAcao() {
    QFETCH(bool, vazio);
    QFETCH(QString, acao);
    QFETCH(QString, saldo);
    somas = 0;
    teste::JanelaLivro j([vazio, acao](comum::BancoDados& b) {
        if (vazio)
            b.executa("UPDATE DadosEmpresa SET SaldoCaixa = 1000");
        else
            teste::LivroMarco(b);
        if (acao == "excluiUltimo")
            b.executa("INSERT INTO Ordalim (Codigo, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                      "VALUES (1, 1, 'Venda', 0, -1, 10, '2009-03-02', 0)");
        // The trace is set after the seed's own statements and before the window loads, so the
        // count at load holds the window's sums and nothing of the seeding.
        sqlite3_trace_v2(b.nativo(), SQLITE_TRACE_STMT, ContaSomas, nullptr);
    });
    caixa::Livro& l = *j.janela;
    const int naCarga = somas;
    // The statements of one day's balances, however the core sums them.
    somas = 0;
    // The yardstick: one direct call for the same day under the same trace. Its opening balance is
    // an empty Moeda because only the number of statements matters, not the result.
    caixa::Saldos(j.banco, caixa::Visao::Todos, comum::Moeda(), l.DiaAtual);
    const int umaSoma = somas;
    // Guards the comparisons below: if the trace saw nothing, 0 would equal 0 and the test would
    // pass without measuring.
    QVERIFY(umaSoma >= 1);
    QCOMPARE(naCarga, umaSoma);
    somas = 0;
    if (acao == "dia") {
        l.Movimento(1)->click();
    } else if (acao == "mes") {
        l.Movimento(2)->click();
    } else if (acao == "filtro") {
        QVERIFY(j.clica("ID_Entradas"));
        l.MoveFiltroVer(l.Pasta(), true);
        QVERIFY(j.clica("ID_Todos"));
        // The steps before only bring the window from one view to the other through the filtered
        // browse. The count starts again here, so just the last switch is measured.
        somas = 0;
        l.MoveFiltroVer(l.Pasta(), true);
        QVERIFY(j.clica("ID_Entradas"));
    } else if (acao.startsWith("ID_")) {
        QVERIFY(j.clica(acao));
    } else if (acao == "grava") {
        QVERIFY(j.clica("ID_Alterar"));
        l.TextoC(3)->DefineTexto(QStringLiteral("Parcela pedido 77 (paga)"));
        // Opening an alteration and typing must not touch the sums; the one allowed pass belongs
        // to the save.
        QCOMPARE(somas, 0);
        QVERIFY(j.clica("ID_Gravar"));
    } else if (acao == "cancela") {
        QVERIFY(j.clica("ID_Novo"));
        QVERIFY(j.clica("ID_Cancelar"));
    } else if (acao.startsWith("exclui")) {
        j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        QVERIFY(j.clica("ID_Excluir"));
    }
    // The trace is taken off before the results are read, so nothing that runs later can add to
    // the count.
    sqlite3_trace_v2(j.banco.nativo(), 0, nullptr, nullptr);
    // The load rows have done nothing since the last reset, so they expect 0; their pass was
    // already compared above. Every other action must cost exactly one day's balances.
    QCOMPARE(somas, acao.isEmpty() ? 0 : umaSoma);
    QCOMPARE(l.ValorSaldo(0)->text(), saldo);
}

// The window as the user sees it at 1024 x 768, browsing and inserting, into /tmp for a look.
void TstLivroJanela::telas() {
    // A busy book's balance: nine digits and a sign must be read whole.
    teste::JanelaLivro j([](comum::BancoDados& b) {
        teste::LivroMarco(b);
        b.executa("UPDATE DadosEmpresa SET SaldoCaixa = -375472992.97");
    });
    caixa::Livro& l = *j.janela;
    l.resize(1024, 768);
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    // Pending layout and paint events are worked off first, so the picture and the geometry checks
    // see the finished window.
    QApplication::processEvents();
    l.grab().save(QStringLiteral("/tmp/livro_navegando.png"));
    // The panel and its browse row lie inside the window's free area.
    QVERIFY(l.centralWidget()->rect().contains(l.Pasta()->geometry()));
    QVERIFY(l.Movimento(5)->geometry().bottom() <= l.centralWidget()->height());
    // QRect::bottom() is the last row of pixels inside the panel, so + 1 means that the buttons
    // start directly below it, with no gap and no overlap.
    QCOMPARE(l.Movimento(0)->y(), l.Pasta()->geometry().bottom() + 1);
    // Every box of the frame inside it, the balances inside the panel.
    for (QWidget* w : QList<QWidget*>{l.TextoC(0), l.TextoC(1), l.TextoC(2), l.TextoC(3), l.Valor(), l.TipoOperacao(0),
                                      l.TipoOperacao(1)})
        QVERIFY(l.FrameLivro()->rect().contains(w->geometry()));
    for (QWidget* w : QList<QWidget*>{l.Lista(), l.FrameLivro(), l.ValorInicial(), l.ValorFinal(), l.ValorSaldo(0)})
        QVERIFY(l.Pasta()->rect().contains(w->geometry()));
    // -375.472.992,97 - 1.075,135 = -375.474.068,105, displayed as -375.474.068,11.
    QCOMPARE(l.ValorSaldo(0)->text(), QStringLiteral("Saldo até esta linha -375.474.068,11"));
    // A label narrower than its size hint would cut the number, and a cut balance can pass for a
    // different amount.
    QVERIFY(l.ValorSaldo(0)->sizeHint().width() <= l.ValorSaldo(0)->width());
    QVERIFY(!l.ValorSaldo(0)->geometry().intersects(l.ValorFinal()->geometry()));
    for (comum::CampoNumero* v : {l.ValorInicial(), l.ValorFinal()})
        QVERIFY(v->fontMetrics().horizontalAdvance(v->text()) < v->width() - 4);
    // A resize in the filtered browse keeps its five buttons in six slots under the panel.
    l.MoveFiltroVer(l.Pasta(), true);
    l.resize(900, 700);
    QApplication::processEvents();
    QVERIFY(l.centralWidget()->rect().contains(l.Pasta()->geometry()));
    const int sexto = l.Pasta()->width() / 6;
    for (int i = 0; i < 5; ++i) {
        // The middle button is two slots wide, so the buttons after it move one on: 0, 1, 2, 3, 4
        // sit in slots 0, 1, 2, 4, 5, and slot 3 is the middle one's second half.
        const int slot = i < 2 ? i : i == 2 ? 2 : i + 1;
        QCOMPARE(l.MoveFiltro(i)->y(), l.Pasta()->geometry().bottom() + 1);
        // Multiplied before it is divided, so the rounding does not add up from slot to slot. With
        // a panel 663 wide, slot 4 starts 442 pixels in, where four widths of 110 would give 440.
        QCOMPARE(l.MoveFiltro(i)->x(), l.Pasta()->x() + l.Pasta()->width() * slot / 6);
        QCOMPARE(l.MoveFiltro(i)->width(), i == 2 ? l.Pasta()->width() / 3 : sexto);
    }
    QVERIFY(!l.NavegacaoVisivel());
    l.resize(1024, 768);
    QApplication::processEvents();
    l.grab().save(QStringLiteral("/tmp/livro_filtrado.png"));
    // Given from the filtered browse, so the picture shows the insert as it looks after the
    // filtered row has gone.
    QVERIFY(j.clica("ID_Novo"));
    QApplication::processEvents();
    l.grab().save(QStringLiteral("/tmp/livro_inserindo.png"));
    QVERIFY(j.clica("ID_Cancelar"));
}

QTEST_MAIN(TstLivroJanela)
#include "tst_livro_janela.moc"
