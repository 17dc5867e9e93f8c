// The production window's shell: the load (with reports, empty, an archive run, damaged data),
// the menus, bands and pop-ups, the hints, the modes, Esc and the close question, the program
// switch, the printed forms and reports, the chart, and how the window looks.
#include "core/Cursor.h"
#include "core/Modulos.h"
#include "core/Servicos.h"
#include "tst_form_vedididu.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/DataPeriodo.h"
#include "ui/ListaLinhas.h"
#include "ui/Visualiza.h"
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

namespace {

// Answers every modal window that opens while a command runs: the period picker with a period
// (cancelled when none is given), the sheet count with its count, any other window recorded and
// closed.
class Modais : public QObject {
public:
    // The default period covers the whole of 2009. An empty start date makes the object cancel
    // each period picker instead of confirming it. It must exist before the command is clicked and
    // stay in scope until the command returns.
    explicit Modais(QString inicio = QStringLiteral("01-01-2009"), QString fim = QStringLiteral("31-12-2009"))
        : inicio_(std::move(inicio)), fim_(std::move(fim)) {
        // A modal window holds the test inside its own event loop, so nothing after the click can
        // answer it. The timer keeps firing in that inner loop and gives the answer from there.
        connect(&relogio_, &QTimer::timeout, this, &Modais::olha);
        relogio_.start(5);
    }
    QStringList abertos; // "Class: title"
    // Period pickers are only counted here and never added to the list, so one period with an
    // empty list means the command stopped after its question.
    int periodos = 0;

private:
    // Handles one window per tick, the active modal one. When a command opens a second window
    // after the first closes, a later tick picks it up.
    void olha() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* p = qobject_cast<comum::DataPeriodo*>(w)) {
            ++periodos;
            // Botao0 dismisses the picker and Botao1 confirms it. The cancel branch returns before
            // the dates are touched.
            if (inicio_.isEmpty()) {
                p->findChild<QPushButton*>(QStringLiteral("Botao0"))->click();
                return;
            }
            // Both dates go in as day-month-year text before the confirm click, because that click
            // is what hands the period over.
            p->findChild<comum::CampoData*>(QStringLiteral("Datas0"))->DefineTexto(inicio_);
            p->findChild<comum::CampoData*>(QStringLiteral("Datas1"))->DefineTexto(fim_);
            p->findChild<QPushButton*>(QStringLiteral("Botao1"))->click();
            return;
        }
        // The class name comes with its namespace, as in "comum::Visualiza: title", and the tests
        // filter on that prefix. The entry is written before the window is closed, so a window
        // still open at the next tick would be listed twice.
        abertos << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + w->windowTitle();
        // The sheet count is recorded like the others but confirmed, so the preview behind it also
        // opens. Without a Botao2 it falls through to the rejection below.
        if (w->objectName() == QLatin1String("QdeFolhaRel")) {
            // OK with the count it starts with.
            if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("Botao2"))) {
                ok->click();
                return;
            }
        }
        // Only a QDialog can be rejected. A modal window of another kind would stay open and be
        // recorded again on each tick.
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }
    QString inicio_, fim_;
    QTimer relogio_;
};

// Seeds nothing, so the window loads over tables without reports or orders. It has the same
// signature as the standard seed, which lets a test choose between the two.
void Vazio(comum::BancoDados&) {}

// The flag is set on top of the standard data, so the archive run still has the three reports that
// its counter is checked against.
void Morto(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = -1"));
}

// Turns a menu or toolbar into comparable text. Separators become "-" and the "&" of the shortcut
// letters is kept, so order, grouping and shortcuts are all compared.
QStringList Entradas(const QList<QAction*>& acoes) {
    QStringList r;
    for (QAction* a : acoes)
        r << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

// The inverse notation for the expected side: "&Gravar|-|&Cancelar" becomes three entries, the
// middle one matching a separator. The text is decoded as UTF-8 so that the accented captions
// compare equal.
QStringList Lista(const char* texto) {
    return QString::fromUtf8(texto).split(QLatin1Char('|'));
}

} // namespace

// Each test builds its own JanelaProducao, which seeds a database, loads the window over it and
// records messages, help topics and started programs in its fakes. Tests therefore share no
// records, but they do read the program-wide state behind comum::programa().
class TstFormVedididuJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending and
    // runs the test once per row. Renaming one of the two breaks the pair.
    void carga_data();
    void carga();
    void arquivoMorto();
    void bancoDanificado_data();
    void bancoDanificado();
    void menus_data();
    void menus();
    void popupsPorModo();
    void dicas_data();
    void dicas();
    void modos_data();
    void modos();
    void escNavegandoPergunta();
    void f1();
    void tabSoPorCamposDigitaveis();
    void fecharEditandoPergunta();
    void trocaDePrograma_data();
    void trocaDePrograma();
    void relatorios_data();
    void relatorios();
    void periodoCancelado();
    void graficoSemProducao();
    void aparencia();
};

// The standard data has three reports but four open orders, so the two totals cannot be mixed up
// without a row failing.
void TstFormVedididuJanela::carga_data() {
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("ordens");
    QTest::newRow("three reports") << false << QStringLiteral("Registro 1/3") << 3 << 4;
    QTest::newRow("none") << true << QStringLiteral("Registro 0/0") << 0 << 0;
}

void TstFormVedididuJanela::carga() {
    QFETCH(bool, vazio);
    // The seed is passed as a function and has done its work by the time the constructor returns,
    // since the load has already run over its rows.
    teste::JanelaProducao j(vazio ? Vazio : teste::DadosPadrao);
    QVERIFY(j.carregou);
    QVERIFY(comum::programa().PrincipalCarregado);
    QCOMPARE(j.mensagens(), QStringList{});
    QCOMPARE(j.janela->windowTitle(), QStringLiteral("Relatórios de Produção"));
    // QTEST compares with the column of that name in the current row, so this column needs no
    // QFETCH.
    QTEST(j.status(3), "contador");
    QTEST(j.janela->TotalRegistros, "total");
    // The current record counts from 1, and 0 stands for no record, which agrees with "Registro
    // 0/0" on empty data.
    QCOMPARE(j.janela->RegistroAtual, vazio ? 0 : 1);
    QCOMPARE(j.status(4), QStringLiteral("Usuário: "));
    QCOMPARE(j.status(1), comum::BarraStatus::TextoPadrao());
    // The open orders in the order picker; the browse on the oldest report.
    QTEST(j.janela->Combo(0)->Quantidade(), "ordens");
    QVERIFY(j.janela->DadosOrdem());
    // Checked only with reports present, because an empty cursor has no row to read the number
    // from. The cursor itself must exist in both cases.
    if (!vazio) QCOMPARE(j.janela->DadosOrdem()->inteiro(QStringLiteral("NumRelatorio")), qint64(1));
    // Module 5 is this program, so its own entry in the program switch is disabled from the start.
    QVERIFY(!j.habilitada("ID_Modulo5"));
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QCOMPARE(j.janela->Pasta()->Atual(), 0);
    QCOMPARE(j.janela->Pasta()->tabText(0), QStringLiteral("Relatório da Produção"));
    QCOMPARE(j.janela->Pasta()->tabText(1), QStringLiteral("Consumo e Produtividade"));
    QVERIFY(j.janela->NavegacaoVisivel());
    QVERIFY(!j.janela->FiltroVisivel());
    QVERIFY(j.habilitada("ID_Incluir"));
    QCOMPARE(j.janela->NumeroRel()->TextoVazio(), QStringLiteral("M__-____"));
    QCOMPARE(j.janela->QdeProd()->Formato(), QStringLiteral("##########.#####;"));
    // A report saved on another PC is counted by the next count.
    j.banco.executa("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao) VALUES ('MAA0009', '2009-03-01')");
    // The row went in through the database and not through the window, so only a fresh count can
    // see it: 0 + 1 on empty data, 3 + 1 on the standard data.
    QCOMPARE(j.janela->TotalDeRegistros(), vazio ? 1 : 4);
}

// An archive run: insert, alter and delete are out of reach everywhere for the whole run; the
// printed forms, reports and chart stay.
void TstFormVedididuJanela::arquivoMorto() {
    teste::JanelaProducao j(Morto);
    QVERIFY(j.carregou);
    QCOMPARE(j.janela->windowTitle(), QStringLiteral("Relatórios de Produção   [Arq. Mortos Carregados]"));
    QVERIFY(j.janela->MortoCarregado);
    // Going into insert mode and back gives the mode change two chances to switch the commands on
    // again. The checks below fail if either one does.
    for (const QString& modo : {QStringLiteral("Visualizar"), QStringLiteral("Inserir"), QStringLiteral("Visualizar")})
        j.janela->HabilitaModo(modo);
    const QStringList fora = {QStringLiteral("ID_Incluir"), QStringLiteral("ID_Alterar"), QStringLiteral("ID_Excluir")};
    for (const QString& id : fora) {
        QVERIFY2(!j.menu().Disponivel(id), qPrintable(id));
        QVERIFY2(!j.clica(id), qPrintable(id));
    }
    QToolBar* barra = j.menu().Barra(QStringLiteral("Barra1"));
    // Toolbar actions are matched by caption: "&Incluir" loses its "&", gains the prefix and
    // becomes "ID_Incluir". Renaming a button would drop it from this check without a failure.
    for (QAction* a : barra->actions())
        if (fora.contains(a->text().remove(QLatin1Char('&')).prepend(QStringLiteral("ID_")))) QVERIFY(!a->isEnabled());
    QStringList habilitadas;
    // MenuBotao does not return while the pop-up is open, so the reading is queued beforehand. The
    // outer timer fires once events run, and the inner one leaves 20 ms for the menu to appear. If
    // no pop-up is active, the list stays empty and the comparison below fails.
    QTimer::singleShot(0, [&habilitadas] {
        QTimer::singleShot(20, [&habilitadas] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : m->actions())
                    if (!a->isSeparator() && a->isEnabled()) habilitadas << a->text();
                m->close();
            }
        });
    });
    j.janela->MenuBotao(j.janela->Pasta());
    // With the three record commands disabled and the separator skipped, the help entry is all
    // that remains of the edit pop-up.
    QCOMPARE(habilitadas, QStringList{QStringLiteral("O que é isto?")});
    for (const char* id : {"ID_ImprimirOrdem", "ID_OrdensNaoProd", "ID_Consumo", "ID_Vedididu", "ID_VedididuPeriodo"})
        QVERIFY2(j.menu().Disponivel(QString::fromUtf8(id)), id);
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
}

// Damaged data ends the run with its message; a table that cannot be read is reported and the
// load goes on.
void TstFormVedididuJanela::bancoDanificado_data() {
    QTest::addColumn<bool>("danificado");
    QTest::newRow("damaged table") << true;
    QTest::newRow("table missing") << false;
}

void TstFormVedididuJanela::bancoDanificado() {
    QFETCH(bool, danificado);
    // The damage is done in the seed, so the window meets it during its load and not on a later
    // query.
    teste::JanelaProducao j([danificado](comum::BancoDados& b) {
        teste::DadosPadrao(b);
        if (!danificado) {
            b.executa("DROP TABLE VendaOrdemProd");
            return;
        }
        // The reports' table pointing at a page that is not there: the engine reads it as damage.
        QSqlQuery v = b.consulta("PRAGMA schema_version");
        v.next();
        const int versao = v.value(0).toInt();
        b.executa("PRAGMA writable_schema = ON");
        b.executa("UPDATE sqlite_master SET rootpage = 999999 WHERE name = 'VendaOrdemProd'");
        // Raising the schema version makes SQLite discard the schema it has cached and read the
        // edited one. Without it the old root page could stay in use and the damage go unnoticed.
        b.executa(QStringLiteral("PRAGMA schema_version = %1").arg(versao + 1));
        b.executa("PRAGMA writable_schema = OFF");
    });
    // Only the damaged table stops the load. With the table missing, the window still counts as
    // loaded and shows an empty counter.
    QCOMPARE(j.carregou, !danificado);
    QCOMPARE(comum::programa().PrincipalCarregado, !danificado);
    // Has to pass before the next line, because taking the first element of an empty list is not
    // allowed.
    QVERIFY(!j.mensagens().isEmpty());
    const comum::teste::MensagemMostrada& m = j.falsos.mensagens.mostradas.constFirst();
    if (danificado) {
        QCOMPARE(j.mensagens(),
                 QStringList{QStringLiteral("Existe erro no banco de dados.\rSerá corrigido este erro.")});
        QCOMPARE(m.titulo, QStringLiteral("Erro no Arquivo de Dados"));
        QCOMPARE(m.icone(), 0);
        QVERIFY(j.sons().filter(QStringLiteral("somerro")).size() >= 1);
    } else {
        QVERIFY2(m.texto.contains(QStringLiteral("Erro ao Abrir Programa")), qPrintable(m.texto));
        QCOMPARE(j.status(3), QStringLiteral("Registro 0/0"));
        QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    }
}

// An empty id stands for the menu bar. The other ids name a menu, a pop-up or a toolbar, and the
// test finds out which.
void TstFormVedididuJanela::menus_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("itens");
    QTest::newRow("bar") << QString() << Lista("&Arquivo|&Editar|&Formulários|&Relatórios|&Gráficos|&Módulos|Aj&uda");
    QTest::newRow("Arquivo") << "ID_Arquivo" << Lista("&Gravar|&Cancelar|-|&Sair do Programa");
    QTest::newRow("Editar") << "ID_Editar" << Lista("&Incluir|&Alterar|&Excluir|-|&Filtrar...");
    // The accent matters: "ID_Relatórios" is the menu shown as Formulários, while "ID_Relatorios"
    // is the one shown as Relatórios. They are two separate keys.
    QTest::newRow("Formulários") << QStringLiteral("ID_Relatórios")
                                 << Lista("&Imprimir Ordens Produção|Ordens de Fabr. não produzidas");
    QTest::newRow("Relatórios") << "ID_Relatorios" << Lista("&Consumo de Insumos|&Produção de Produtos");
    QTest::newRow("Gráficos") << QStringLiteral("ID_Gráficos") << Lista("&Produção em um período");
    QTest::newRow("Módulos") << QStringLiteral("ID_Módulos")
                             << Lista("Duvavoza de &Pessoas|&Duvavoza de Contas|Contas à Pagar e &Receber|"
                                      "R&elatório de Produção|Duvavoza &de Produtos|&Traços de Concreto|"
                                      "&Orçamentos e Rezove|Controle &Bancário|&Livro Caixa|Controle &Duzerarivuza");
    QTest::newRow("Ajuda") << "ID_Ajuda"
                           << Lista("Tópicos da &Ajuda|&Conteúdo e Índice|&O que é isto?|-|Checar nova &versão|"
                                    "&Enviar um comentário ...|&Sobre o Programa");
    QTest::newRow("EditarE") << "ID_EditarE" << Lista("&Incluir|&Alterar|&Excluir|-|O que é isto?");
    QTest::newRow("ArquivoE") << "ID_ArquivoE" << Lista("&Gravar|&Cancelar|-|O que é isto?");
    QTest::newRow("Barra1") << "Barra1"
                            << Lista("&Incluir|&Alterar|&Excluir|-|&Filtrar...|&O que é isto?|-|&Sair do Programa");
    QTest::newRow("Barra2") << "Barra2" << Lista("&Gravar|-|&Cancelar|-|&O que é isto?");
}

void TstFormVedididuJanela::menus() {
    QFETCH(QString, id);
    QFETCH(QStringList, itens);
    teste::JanelaProducao j;
    QList<QAction*> acoes;
    // An empty id takes the menu bar. Otherwise the toolbar lookup comes first, and a null result
    // there means the id belongs to a menu.
    if (id.isEmpty())
        acoes = j.janela->menuBar()->actions();
    else if (QToolBar* barra = j.menu().Barra(id))
        acoes = barra->actions();
    else
        acoes = j.menu().Menu(id)->actions();
    QCOMPARE(Entradas(acoes), itens);
    if (id == QStringLiteral("ID_Módulos")) {
        // Each entry's key is its program's number.
        const QStringList ids = {"ID_Modulo1", "ID_Modulo2", "ID_Modulo4", "ID_Modulo5", "ID_Modulo6",
                                 "ID_Modulo7", "ID_Modulo8", "ID_Modulo3", "ID_Modulo9", "ID_Modulo10"};
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(j.menu().Acao(ids[i]), acoes[i]);
    }
}

// The pop-up is the edit one while a browse row shows and the file one while a report is edited;
// its "O que é isto?" opens the help of the control it was opened on.
void TstFormVedididuJanela::popupsPorModo() {
    teste::JanelaProducao j;
    // The list is shared with the helper, which fills it later, when the pop-up opens. It is
    // cleared before each reuse so that entries from two menus do not add up.
    const auto entradas = std::make_shared<QStringList>();
    // The helper must be armed before MenuBotao, which only returns once the pop-up is closed.
    // With an empty text it picks no entry, and so no help topic is opened here.
    teste::QuandoPopup(QString(), entradas);
    j.janela->MenuBotao(j.janela->Label1(0));
    QCOMPARE(*entradas, Lista("&Incluir|&Alterar|&Excluir|-|O que é isto?"));
    QCOMPARE(j.janela->ControleClicado(), nullptr);

    // Hiding the browse row is enough to change which pop-up is used; no report has to be in edit
    // for it.
    j.janela->MovimentoVisivel(false);
    QCOMPARE(j.janela->PopupDoMenu(), QStringLiteral("ID_ArquivoE"));
    entradas->clear();
    teste::QuandoPopup(QStringLiteral("O que é isto?"), entradas);
    // The topic number is set here and expected again below, which proves that the help came from
    // this control and not from its tab or window.
    comum::JanelaPrincipal::DefineContextoAjuda(j.janela->QdeProd(), 4321);
    j.janela->MenuBotao(j.janela->QdeProd());
    QCOMPARE(*entradas, Lista("&Gravar|&Cancelar|-|O que é isto?"));
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    QCOMPARE(j.falsos.ajuda.abertas[0].second, 4321);
    j.janela->MovimentoVisivel(true);
    QCOMPARE(j.janela->PopupDoMenu(), QStringLiteral("ID_EditarE"));

    // A right click in a field's editor opens the window's pop-up for the field, not the editor's
    // own menu; on a caption, for the caption.
    j.janela->show();
    comum::JanelaPrincipal::DefineContextoAjuda(j.janela->Combo(0), 4322);
    // The first target is the line edit inside the picker, while the topic was set on the picker
    // itself. Help must therefore look from the clicked widget outwards to find 4322.
    for (QWidget* alvo :
         {static_cast<QWidget*>(j.janela->Combo(0)->editor()), static_cast<QWidget*>(j.janela->Label1(0))}) {
        entradas->clear();
        teste::QuandoPopup(QStringLiteral("O que é isto?"), entradas);
        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(2, 2), alvo->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(alvo, &clique);
        QCOMPARE(*entradas, Lista("&Incluir|&Alterar|&Excluir|-|O que é isto?"));
    }
    // One topic came from the quantity field before and two from this loop, so positions 1 and 2
    // belong to the editor and the caption, in that order.
    QCOMPARE(j.falsos.ajuda.abertas.size(), 3);
    QCOMPARE(j.falsos.ajuda.abertas[1].second, 4322);
    QCOMPARE(j.falsos.ajuda.abertas[2].second, 1001); // a caption of the first tab

    // One pop-up per right click, also on a disabled line button and a browse button.
    QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
    int abertos = 0;
    QMenu* popup = j.menu().Menu(QStringLiteral("ID_EditarE"));
    // The close is queued because aboutToShow is emitted before the menu is visible. Once it is
    // shown, its event loop runs the timer and the menu goes away, which lets the test continue.
    QObject::connect(popup, &QMenu::aboutToShow, popup, [&abertos, popup] {
        ++abertos;
        QTimer::singleShot(0, popup, &QMenu::close);
    });
    QVERIFY(!j.janela->BotaoProd(0)->isEnabled());
    for (QWidget* alvo : {static_cast<QWidget*>(j.janela->BotaoProd(0)), static_cast<QWidget*>(j.janela->Movimento(4)),
                          static_cast<QWidget*>(j.janela->QdeProd())}) {
        abertos = 0;
        // Press, release and context-menu event together make up one right click. A window that
        // opened its pop-up both for the button and for the context event would count 2 here.
        QTest::mousePress(alvo, Qt::RightButton);
        QTest::mouseRelease(alvo, Qt::RightButton);
        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(2, 2), alvo->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(alvo, &clique);
        // Lets queued openings and closings finish, so that a late second pop-up is still counted
        // for this target and not for the next one.
        QApplication::processEvents();
        QCOMPARE(abertos, 1);
    }
}

// Rows with an empty hint are tools that exist but have nothing to say. They are kept so that the
// hover check covers that case too.
void TstFormVedididuJanela::dicas_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("dica");
    QTest::newRow("Incluir") << "ID_Incluir"
                             << "Incluir novo registro de produção";
    QTest::newRow("Filtrar") << "ID_Filtrar"
                             << "Localizar registro(s)";
    QTest::newRow("Cancelar") << "ID_Cancelar"
                              << "Cancelar dados que foram modificados";
    QTest::newRow("Oqueé") << QStringLiteral("ID_Oqueé") << "Ajuda local";
    QTest::newRow("Oqueéisto?") << QStringLiteral("ID_Oqueéisto?") << "Ajuda local";
    QTest::newRow("ImprimirOrdem") << "ID_ImprimirOrdem"
                                   << "Imprimir ordens de produção em branco, para preenchimento";
    QTest::newRow("Relatorios") << "ID_Relatorios"
                                << "Menu Relatórios";
    QTest::newRow("Relatórios") << QStringLiteral("ID_Relatórios") << "";
    QTest::newRow("Gráficos") << QStringLiteral("ID_Gráficos") << "Mostra Gráficos";
    QTest::newRow("Modulo10") << "ID_Modulo10"
                              << "Encerrar este módulo e iniciar o Controle do Duzerarivuza";
    QTest::newRow("OrdensNaoProd") << "ID_OrdensNaoProd"
                                   << "";
    QTest::newRow("EnviarMail") << "ID_EnviarMail"
                                << "Para enviar um comentário, sugestão, critíca";
}

void TstFormVedididuJanela::dicas() {
    QFETCH(QString, id);
    QFETCH(QString, dica);
    teste::JanelaProducao j;
    QVERIFY(j.menu().Existe(id));
    QCOMPARE(j.menu().TextoStatus(id), dica);
    // Hovering a tool without a hint leaves panel 1 as it is.
    comum::MostraStatus(QStringLiteral("antes"));
    // The signal is emitted directly, in place of moving the mouse over the tool, with the id and
    // the hint it would carry.
    Q_EMIT j.menu().entrou(id, j.menu().TextoStatus(id));
    QCOMPARE(j.status(1), dica.isEmpty() ? QStringLiteral("antes") : dica);
}

void TstFormVedididuJanela::modos_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("editando");
    QTest::newRow("Visualizar") << "Visualizar" << false;
    QTest::newRow("Inserir") << "Inserir" << true;
    QTest::newRow("Alterar") << "Alterar" << true;
}

void TstFormVedididuJanela::modos() {
    QFETCH(QString, modo);
    QFETCH(bool, editando);
    teste::JanelaProducao j;
    producao::FormVedididu& v = *j.janela;
    // Starts from the opposite state so that the tested mode has something to change. The
    // Visualizar row comes from Inserir, and the two edit rows come from Visualizar.
    v.HabilitaModo(editando ? QStringLiteral("Visualizar") : QStringLiteral("Inserir"));
    v.HabilitaModo(modo);
    v.HabilitaModo(QStringLiteral("Outro")); // changes nothing
    QCOMPARE(j.habilitada("ID_Editar"), !editando);
    QCOMPARE(j.habilitada("ID_Relatórios"), !editando);
    QCOMPARE(j.habilitada("ID_Gravar"), editando);
    QCOMPARE(j.habilitada("ID_Cancelar"), editando);
    // These stay available while a report is edited as well as while browsing, unlike the edit and
    // forms menus checked above.
    for (const char* id : {"ID_Relatorios", "ID_Gráficos", "ID_Módulos", "ID_Ajuda", "ID_Sair"})
        QVERIFY2(j.menu().Disponivel(QString::fromUtf8(id)), id);
    QCOMPARE(v.NumeroRel()->isReadOnly(), !editando);
    QCOMPARE(v.DataVedididu()->Travada(), !editando);
    // The field also changes its look: it is a date box while editing and a plain box while
    // browsing. The two pickers below do the same with their list style.
    QCOMPARE(v.DataVedididu()->estilo(), editando ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples);
    for (int i : {0, 1}) {
        QCOMPARE(v.Combo(i)->Travada(), !editando);
        QCOMPARE(v.Combo(i)->estilo(), editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    }
    // Figures 0 to 3 are typed and 4 to 11 are computed. In Inserir, figure 3 is unlocked and
    // figure 4 stays locked; in Visualizar all twelve are locked.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(v.Consumo(i)->Travada(), i >= 4 || !editando);
    QCOMPARE(v.QdeProd()->isReadOnly(), !editando);
    QCOMPARE(v.QdeFalta()->isReadOnly(), !editando);
    // The unit cannot be typed in any mode. Either a locked field or a read-only editor satisfies
    // the check.
    QVERIFY(v.UnidProd()->Travada() || v.UnidProd()->editor()->isReadOnly());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(v.BotaoProd(i)->isEnabled(), editando);
}

// Esc while browsing asks before leaving; No keeps the window.
void TstFormVedididuJanela::escNavegandoPergunta() {
    teste::JanelaProducao j;
    j.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is being handled.
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    QTest::keyClick(j.janela->Pasta(), Qt::Key_Escape);
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer sair do programa?")});
    const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
    QCOMPARE(m.titulo, QStringLiteral("Finalizando"));
    QCOMPARE(m.botoes(), int(comum::vb::YesNo));
    QVERIFY(j.janela->isVisible());
    // The database is still open after No. A real close releases it, as the program switch tests
    // check.
    QVERIFY(comum::programa().banco);

    // While a report is typed Esc cancels it at once, without a question.
    QVERIFY(j.clica("ID_Incluir"));
    QVERIFY(comum::programa().EstaInserindo);
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QCOMPARE(j.janela->PopupDoMenu(), QStringLiteral("ID_ArquivoE"));
    QTest::keyClick(j.janela->Pasta(), Qt::Key_Escape);
    QVERIFY(!comum::programa().EstaInserindo);
    // Still the one message from the first Esc, so cancelling the new report asked nothing.
    QCOMPARE(j.mensagens().size(), 1);
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
    // Counts in the table itself, to show that the cancelled report left no row behind and not
    // just that the counter went back.
    QSqlQuery q = j.banco.consulta("SELECT COUNT(*) FROM VendaOrdemProd");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

// F1 opens the focused control's topic; with no control focused it opens nothing.
void TstFormVedididuJanela::f1() {
    teste::JanelaProducao j;
    j.janela->show();
    QVERIFY(QTest::qWaitForWindowActive(j.janela.get()));
    // Activating the window may put the focus on a control, which would have its own topic.
    // Clearing it first gives the case with no focus.
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
    QTest::keyClick(j.janela.get(), Qt::Key_F1);
    QVERIFY(j.falsos.ajuda.abertas.isEmpty());
    j.janela->Movimento(4)->setFocus();
    QTest::keyClick(j.janela->Movimento(4), Qt::Key_F1);
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
}

// Tab never stops on a field the user cannot type into: the unit, the customer and sale, the
// computed consumption figures.
void TstFormVedididuJanela::tabSoPorCamposDigitaveis() {
    teste::JanelaProducao j;
    producao::FormVedididu& v = *j.janela;
    v.show();
    // Focus moves only in an active window, so being exposed is not enough for this test.
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QVERIFY(j.clica("ID_Incluir"));
    v.BotaoProd(0)->click(); // a line open: the product picker and the quantities enabled
    QApplication::processEvents();
    // The inner editors are listed, not the fields around them, because the editor is the widget
    // that would receive the focus.
    QList<QWidget*> somenteLeitura{v.UnidProd()->editor(), v.Campo(0)->editor(), v.Campo(1)->editor()};
    for (int i = 4; i < 12; ++i)
        somenteLeitura << v.Consumo(i)->editor();
    // Sends Tab to whatever really holds the focus after setFocus, which may be a widget inside
    // the field, and returns where the focus ends up. Events are processed before and after so
    // that pending focus changes are settled.
    const auto tabDe = [&](QWidget* campo) {
        campo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    QCOMPARE(tabDe(v.Combo(1)->editor()), v.QdeProd());
    // The consumption figures are on the second tab, and a field on a hidden tab cannot take the
    // focus.
    v.Pasta()->DefineAtual(1);
    QWidget* depoisDoAco = tabDe(v.Consumo(3)->editor());
    // Checked for null before its name is read in the failure text of the next line.
    QVERIFY(depoisDoAco);
    QVERIFY2(!somenteLeitura.contains(depoisDoAco), qPrintable(depoisDoAco->objectName()));
}

// Closing while a report is typed asks first: No keeps the edit and drops a program switch; Yes
// closes and starts the chosen program.
void TstFormVedididuJanela::fecharEditandoPergunta() {
    teste::JanelaProducao j;
    j.janela->show();
    // The edit state is set by hand, since the close question depends on this flag and no typed
    // data is needed.
    comum::programa().EstaInserindo = true;
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    QVERIFY(j.clica("ID_Modulo2"));
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer sair do programa?")});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Finalizando"));
    QVERIFY(j.janela->isVisible());
    QVERIFY(comum::programa().EstaInserindo);
    // The chosen program must be forgotten after No. Otherwise a later ordinary close would still
    // start it.
    QCOMPARE(comum::programa().ModuloEscolhido, 0);
    QVERIFY(j.falsos.programas.iniciados.isEmpty());
    QVERIFY(comum::programa().banco);

    // The same click with the other answer: the window closes, the edit flag is cleared, the
    // database is released and exactly one program starts.
    j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    QVERIFY(j.clica("ID_Modulo2"));
    QVERIFY(!j.janela->isVisible());
    QVERIFY(!comum::programa().EstaInserindo);
    QCOMPARE(j.falsos.programas.iniciados.size(), 1);
    QVERIFY(j.falsos.programas.iniciados[0].first.contains(comum::ExecutavelDoModulo(2)));
    QVERIFY(!comum::programa().banco);
}

// The number is the one in the key, not the position in the menu: the bank program is the eighth
// entry but number 3.
void TstFormVedididuJanela::trocaDePrograma_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("numero");
    QTest::newRow("people") << "ID_Modulo1" << 1;
    QTest::newRow("bank") << "ID_Modulo3" << 3;
    QTest::newRow("mixes") << "ID_Modulo7" << 7;
    QTest::newRow("warehouse") << "ID_Modulo10" << 10;
}

void TstFormVedididuJanela::trocaDePrograma() {
    QFETCH(QString, id);
    QFETCH(int, numero);
    teste::JanelaProducao j;
    QVERIFY(!j.clica("ID_Modulo5")); // this program itself
    QVERIFY(j.clica(id));
    QVERIFY(j.mensagens().isEmpty());
    // One start in total also shows that the click on this program's own entry started nothing.
    QCOMPARE(j.falsos.programas.iniciados.size(), 1);
    QVERIFY(j.falsos.programas.iniciados[0].first.contains(comum::ExecutavelDoModulo(numero)));
    QVERIFY(!comum::programa().banco);
}

void TstFormVedididuJanela::relatorios_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("periodos");
    QTest::newRow("sheets") << "ID_ImprimirOrdem" << 0;
    QTest::newRow("orders not produced") << "ID_OrdensNaoProd" << 0;
    QTest::newRow("consumption") << "ID_Consumo" << 1;
    QTest::newRow("products") << "ID_Vedididu" << 1;
}

// Each report command opens its design in the preview, after its question.
void TstFormVedididuJanela::relatorios() {
    QFETCH(QString, id);
    teste::JanelaProducao j;
    Modais modais;
    QVERIFY(j.clica(id));
    QTEST(modais.periodos, "periodos");
    // The list may also hold the sheet count window, so the previews are filtered out before being
    // counted.
    const QStringList previas = modais.abertos.filter(QStringLiteral("comum::Visualiza"));
    QCOMPARE(previas.size(), 1);
    // For the sheets, the count has to be asked before the preview opens, so it must be the first
    // entry. On an empty list value(0) gives an empty string and the check fails without reading
    // out of range.
    if (id == QLatin1String("ID_ImprimirOrdem"))
        QVERIFY2(modais.abertos.value(0).startsWith(QStringLiteral("producao::QdeFolhaRel:")),
                 qPrintable(modais.abertos.join(QLatin1Char('|'))));
    // Both confirmation flags must be down again once the command is over, or a later window could
    // take the old answer for its own.
    QVERIFY(!j.janela->Confirmado);
    QVERIFY(!comum::programa().FoiConfirmado);
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
}

// A cancelled period or sheet count shows nothing at all.
void TstFormVedididuJanela::periodoCancelado() {
    teste::JanelaProducao j;
    // The empty start date makes the helper press the cancel button on each of the three pickers.
    Modais modais{QString(), QString()};
    for (const char* id : {"ID_Consumo", "ID_Vedididu", "ID_VedididuPeriodo"})
        QVERIFY2(j.clica(id), id);
    QCOMPARE(modais.periodos, 3);
    QCOMPARE(modais.abertos, QStringList{});
    QVERIFY(j.mensagens().isEmpty());
}

void TstFormVedididuJanela::graficoSemProducao() {
    teste::JanelaProducao j;
    // The period is confirmed normally but has no production in it, so the command gets past its
    // question and must stop with the message before any chart window opens.
    Modais modais{QStringLiteral("01-01-2012"), QStringLiteral("31-12-2012")};
    QVERIFY(j.clica("ID_VedididuPeriodo"));
    QCOMPARE(modais.periodos, 1);
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Não houve nenhuma produção neste período.")});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhuma Produção"));
    QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    QCOMPARE(modais.abertos, QStringList{});
    QVERIFY(!j.janela->Confirmado);
}

// Every control inside its tab and no two overlapping, at the designed size and on a 1024x768
// screen; the pictures go to /tmp for a look.
void TstFormVedididuJanela::aparencia() {
    teste::JanelaProducao j;
    producao::FormVedididu& v = *j.janela;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    for (const QSize& tamanho : {QSize(1024, 768), QSize(800, 600)}) {
        v.resize(tamanho);
        // The resize only takes full effect once its events have run; measuring earlier would read
        // the old layout.
        QApplication::processEvents();
        // The tab and the browse row inside the window's area.
        const QRect area = v.centralWidget()->rect();
        QVERIFY(area.contains(v.Pasta()->geometry()));
        QVERIFY(area.contains(v.Movimento(5)->geometry()));
        QVERIFY(v.Movimento(0)->geometry().top() >= v.Pasta()->geometry().bottom());
        for (int aba = 0; aba < 2; ++aba) {
            v.Pasta()->DefineAtual(aba);
            QApplication::processEvents();
            QWidget* pagina = v.Pasta()->widget(aba);
            QList<QWidget*> filhos;
            // Looks at direct children only, because their geometry is relative to the page.
            // Visibility is asked relative to the page, so widgets hidden on purpose are left out
            // of the overlap check.
            for (QWidget* w : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisibleTo(pagina)) filhos << w;
            // Controls inside a group box are placed relative to that box, so they are held
            // against its rectangle and not against the page's.
            for (QGroupBox* g : pagina->findChildren<QGroupBox*>())
                for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    QVERIFY2(g->rect().contains(w->geometry()), qPrintable(w->objectName()));
            for (int a = 0; a < filhos.size(); ++a) {
                QVERIFY2(pagina->rect().contains(filhos[a]->geometry()), qPrintable(filhos[a]->objectName()));
                // Starting at a + 1 compares each pair once and never a control with itself: four
                // controls give six comparisons.
                for (int b = a + 1; b < filhos.size(); ++b)
                    QVERIFY2(!filhos[a]->geometry().intersects(filhos[b]->geometry()),
                             qPrintable(filhos[a]->objectName() + QStringLiteral(" / ") + filhos[b]->objectName()));
            }
            // A caption's text fits its label.
            for (QLabel* l : pagina->findChildren<QLabel*>())
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
            v.grab().save(
                QStringLiteral("/tmp/vedididu_%1x%2_aba%3.png").arg(tamanho.width()).arg(tamanho.height()).arg(aba));
        }
    }
    // A new report with a line open on an order: the entry fields and buttons in their edit look.
    v.resize(1024, 768);
    v.Pasta()->DefineAtual(0);
    QVERIFY(j.clica("ID_Incluir"));
    v.BotaoProd(0)->click();
    QApplication::processEvents();
    // The caption change shows that the click opened a line, so the picture below has the edit
    // look it is meant to have.
    QCOMPARE(v.BotaoProd(0)->text(), QStringLiteral("Gravar Item"));
    v.grab().save(QStringLiteral("/tmp/vedididu_1024x768_linha.png"));
    // The report's lines on the button face, below the last row too.
    const QImage linhas = v.ListaProd()->viewport()->grab().toImage();
    // The pixel two steps in from the bottom right corner lies below the last line of the list,
    // where only the background is painted.
    QCOMPARE(QColor(linhas.pixel(linhas.width() - 2, linhas.height() - 2)), v.palette().color(QPalette::Button));
}

// Supplies main() with a QApplication and runs the slots. The .moc include after it is needed
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstFormVedididuJanela)
#include "tst_form_vedididu_janela.moc"
