// The warehouse window: its start, the views, the tools' texts and states, the modes, insert, alter
// and delete as the window drives them, help and program switch, the close, and one run through the
// command IDs from a new tool and employee to a lending, its return and both reports.
#include "tst_janela_almox.h"
#include "core/Programa.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QWhatsThis>

using teste::JanelaAlmox;
using teste::QuandoModal;

// Drives the warehouse window through its command IDs and compares what it shows with what the
// database holds. Every test builds its own JanelaAlmox on a chosen set of records, acts with
// clica and vaiPara, and reads back counters, captions, lists and SQL counts. Messages, help,
// sounds and started programs land in falsos, which also hands out queued replies, so a reply has
// to be queued before the click that asks for it. The window starts with the in-use view pressed
// and a click on a pressed view tool leaves the view, so a test that wants to enter it clicks
// ID_Uso twice.
class TstAlmoxJanela : public QObject {
    Q_OBJECT

private:
    // Looks at the window as a user would.
    static void foto(const JanelaAlmox& t, const QString& nome) {
        // The window has to be shown and its pending events handled before grab(), so that layout
        // and painting are done when the picture is taken. The picture is only for the eye: no
        // test reads it back, and a second run writes over the same name. The window stays shown
        // afterwards, so checks after a call run on a visible window.
        t.janela->show();
        QApplication::processEvents();
        t.janela->grab().save(QStringLiteral("/tmp/almox_%1.png").arg(nome));
    }

private Q_SLOTS:
    // Everything down to the picture is the state straight after construction, with no command
    // given yet. The second half then uses that same untouched window for a lending, which proves
    // that the start alone leaves the in-use view ready for work.
    void inicio() {
        JanelaAlmox t;
        QVERIFY(t.carregou);
        almox::AlmoxaForm& j = t.j();
        // The returned lending of 91 days ago went; the one of 42 days and the open ones stay.
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr"), 3);
        // Checked by its code as well as by the total above, since a total of 3 would also come
        // out if the purge had taken a wrong record.
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr WHERE Codigo = 4"), 0);
        QCOMPARE(j.windowTitle(), QStringLiteral("Controle do Duzerarivuza"));
        QCOMPARE(t.vista(), 2);
        // isHidden() reports the panel's own flag, so it works although the window has not been
        // shown yet; isVisible() would be false for every child of an unshown window.
        QVERIFY(!j.Pasta(2)->isHidden());
        QVERIFY(j.Pasta(0)->isHidden() && j.Pasta(1)->isHidden());
        QVERIFY(t.menu().Estado(QStringLiteral("ID_Uso")));
        QVERIFY(!t.habilitada("ID_Modulo10"));
        QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra1")));
        QVERIFY(!t.menu().BarraVisivel(QStringLiteral("Barra2")));
        QVERIFY(!t.habilitada("ID_Gravar") && !t.habilitada("ID_Cancelar"));
        QCOMPARE(t.status(1), comum::BarraStatus::TextoPadrao());
        QCOMPARE(t.status(4), QStringLiteral("Usuário: "));
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/2"));
        // Every tool, twice "Furadeira" with its own asset number.
        QCOMPARE(t.itens(j.Texto(0)),
                 (QStringList{"Betoneira", "Furadeira", "Furadeira", "Martelo", "Serra"}));
        // Positions in these lists count from 1: items 2 and 3 are the two "Furadeira" entries,
        // and only the data stored with the item tells them apart.
        QCOMPARE((QStringList{j.DadoItem(j.Texto(0), 2), j.DadoItem(j.Texto(0), 3)}),
                 (QStringList{"FU-01", "FU-02"}));
        QVERIFY(!j.Flamula(2)->isEnabled());
        foto(t, QStringLiteral("inicio"));

        // The in-use view is on screen with its insert on: a lending is typed and saved at once.
        QCOMPARE(t.itens(j.TextoC(0)), (QStringList{"Betoneira", "Furadeira", "Martelo"}));
        // The employee list carries all three names, also those who already hold a tool, while the
        // tool list above it has only what can be lent.
        QCOMPARE(t.itens(j.TextoC(2)), (QStringList{"Ana Souza", "Bruno Lima", "Carla Dias"}));
        QVERIFY(t.clica("ID_Incluir"));
        // Item 3 of the lending list is "Martelo", whose code is also 3. The asset number is then
        // copied by hand from the same item, because selecting from code does not stand in for a
        // user's choice here; both boxes must name the same tool.
        j.TextoC(0)->DefineSelecionado(3);
        j.TextoC(1)->DefineTexto(j.DadoItem(j.TextoC(0), 3));
        j.TextoC(2)->DefineSelecionado(3);
        j.DataC(3)->DefineTexto(QStringLiteral("31-08-2009"));
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(!almox::Estado::Incluindo());
        // AlmoBens.Usuario holds the code of the employee who has the tool, here 3 for "Carla
        // Dias", and 0 while the tool is in the warehouse.
        QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens WHERE Codigo = 3"), 3);
        // The total rises from 2 to 3 because the new lending has no return date and so belongs to
        // the in-use view.
        QCOMPARE(t.status(3), QStringLiteral("Registro 2/3"));
    }

    // Archive months loaded: the flag in the caption from the start, nothing that writes on, and
    // the purge ran all the same.
    void inicioMorto() {
        // The second set of records differs in the loaded archive months, which block writing for
        // the whole window. The purge is still expected, as it belongs to the start and not to a
        // user's edit.
        JanelaAlmox t(teste::AlmoxarifadoMorto);
        QVERIFY(t.carregou);
        QCOMPARE(t.j().windowTitle(), QStringLiteral("Controle do Duzerarivuza   [Arq. Mortos Carregados]"));
        // Save and cancel are listed too: with no edit possible, neither may become available.
        // QVERIFY2 prints the ID, as the loop would otherwise hide which command failed.
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Gravar", "ID_Cancelar"})
            QVERIFY2(!t.menu().Disponivel(QString::fromUtf8(id)), id);
        // The other half of the lock: it must not take away the filter, the reports or the switch
        // to another program, none of which edits a record.
        for (const char* id : {"ID_Editar", "ID_Filtrar", "ID_FerramentasUso", "ID_Patrimonio", "ID_Modulo1"})
            QVERIFY2(t.menu().Disponivel(QString::fromUtf8(id)), id);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr WHERE Codigo = 4"), 0);
        // Browsing stays.
        QVERIFY(t.clica("ID_Ferramentas"));
        // Calls the button's handler directly. The tools view opens on record 1 of 5 and button 4
        // moves it to record 2.
        t.j().Movimento_Click(4);
        QCOMPARE(t.status(3), QStringLiteral("Registro 2/5"));
    }

    // Each row names a view tool and what the view must show on its first entry. lista0 is the
    // list of the view's main box; lista1 is compared only for the in-use view, which has a second
    // box for the employees.
    void vistas_data() {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<int>("vista");
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QStringList>("lista0");
        QTest::addColumn<QStringList>("lista1");
        QTest::addRow("ferramentas") << "ID_Ferramentas" << 0 << " [Duvavoza de Ferramentas]" << "Registro 1/5"
                                     << QStringList{"Betoneira", "Furadeira", "Furadeira", "Martelo", "Serra"}
                                     << QStringList{};
        // Views are numbered 0, 1 and 2, and the same number picks the panel, the frame and the
        // slot of the remembered record, so the order of the rows' numbers is fixed by the window.
        QTest::addRow("funcionarios") << "ID_Funcionarios" << 1 << " [Duvavoza de Usuários]" << "Registro 1/3"
                                      << QStringList{"Ana Souza", "Bruno Lima", "Carla Dias"} << QStringList{};
        // Only the tools in the warehouse can be lent.
        QTest::addRow("em uso") << "ID_Uso" << 2 << " [Ferramentas em Uso]" << "Registro 1/2"
                                << QStringList{"Betoneira", "Furadeira", "Martelo"}
                                << QStringList{"Ana Souza", "Bruno Lima", "Carla Dias"};
    }
    void vistas() {
        QFETCH(QString, ferramenta);
        QFETCH(int, vista);
        QFETCH(QString, sufixo);
        QFETCH(QString, contador);
        QFETCH(QStringList, lista0);
        QFETCH(QStringList, lista1);
        // Each row runs twice, without and with the archive months, on a new window each time. The
        // expected lists and counters are the same for both, so the archive may change only the
        // caption and the edit commands.
        for (bool morto : {false, true}) {
            JanelaAlmox t(morto ? teste::AlmoxarifadoMorto : teste::Almoxarifado);
            almox::AlmoxaForm& j = t.j();
            // The in-use view starts pressed: leave it first so every tool enters its view.
            if (vista == 2) QVERIFY(t.clica("ID_Uso"));
            QVERIFY(t.clica(ferramenta));
            QCOMPARE(t.vista(), vista);
            QCOMPARE(j.windowTitle(), QStringLiteral("Controle do Duzerarivuza") + sufixo +
                                          (morto ? QStringLiteral("   [Arq. Mortos Carregados]") : QString()));
            // Checks all three panels, not just the wanted one: exactly one may be open, and a
            // panel left over from the view before would fail here.
            for (int v = 0; v < 3; ++v)
                QCOMPARE(j.Pasta(v)->isHidden(), v != vista);
            QCOMPARE(t.status(3), contador);
            switch (vista) {
            case 0:
                QCOMPARE(t.itens(j.Texto(0)), lista0);
                break;
            case 1:
                QCOMPARE(t.itens(j.TextoF()), lista0);
                break;
            default:
                QCOMPARE(t.itens(j.TextoC(0)), lista0);
                QCOMPARE(t.itens(j.TextoC(2)), lista1);
            }
            // The buttons count as visible only when the window itself is, so this line accepts an
            // unshown window. The next one is the strict check, since isHidden() does not depend
            // on the parent.
            QVERIFY(j.Movimento(0)->isVisible() || !j.isVisible());
            QVERIFY(!j.Movimento(0)->isHidden());
            // The archive lock holds in every view; the edit menu and the filter stay.
            for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
                QCOMPARE(t.menu().Disponivel(QString::fromUtf8(id)), !morto);
            QVERIFY(t.menu().Disponivel(QStringLiteral("ID_Editar")));
            QVERIFY(t.menu().Disponivel(QStringLiteral("ID_Filtrar")));
            if (!morto) foto(t, QStringLiteral("vista%1").arg(vista));
        }
    }

    // A click on the pressed view tool leaves the view: no panel, the edit tools off, no buttons.
    void saiDaVista() {
        // The first click already leaves the view, because the in-use tool is pressed from the
        // start.
        JanelaAlmox t;
        almox::AlmoxaForm& j = t.j();
        QVERIFY(t.clica("ID_Uso"));
        QCOMPARE(j.windowTitle(), QStringLiteral("Controle do Duzerarivuza"));
        for (int v = 0; v < 3; ++v)
            QVERIFY(j.Pasta(v)->isHidden());
        for (const char* id : {"ID_Editar", "ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"})
            QVERIFY(!t.habilitada(id));
        QVERIFY(j.Movimento(0)->isHidden());
        // With no view shown the program's help opens the contents.
        QVERIFY(t.clica("ID_AjudadoPrograma"));
        // The second value of an entry is the help topic. It is 0 here, while the same command
        // gives 3001 when a view is open, as ajudaEModulos checks.
        QCOMPARE(t.falsos.ajuda.abertas.last().second, 0);
        // The view entered again finds its record.
        QVERIFY(t.clica("ID_Uso"));
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/2"));
    }

    // A view entered again shows the record that was current when it was left.
    void voltaAoRegistro() {
        JanelaAlmox t;
        QVERIFY(t.clica("ID_Ferramentas"));
        // vaiPara takes the record's code, not its position: code 3 is fourth in the alphabetical
        // list, hence "Registro 4/5" below.
        QVERIFY(t.vaiPara(3)); // Martelo, 4th
        QCOMPARE(t.status(3), QStringLiteral("Registro 4/5"));
        QVERIFY(t.clica("ID_Funcionarios"));
        QVERIFY(t.clica("ID_Ferramentas"));
        QCOMPARE(t.status(3), QStringLiteral("Registro 4/5"));
        // The code is remembered per view, in the slot with the view's number. Keeping the code
        // and not the position lets the view find the record again even if its place in the list
        // has moved.
        QCOMPARE(almox::estado().CodigoAtual[0], 3);
    }

    void textosDasFerramentas_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("status");
        // The texts come in as plain character pointers, and accented letters also occur in the
        // IDs, so each is converted from UTF-8 explicitly. The "%s" keeps an ID from being read as
        // a format string when it names the row.
        const auto linha = [](const char* id, const char* legenda, const char* status) {
            QTest::addRow("%s", id) << QString::fromUtf8(id) << QString::fromUtf8(legenda) << QString::fromUtf8(status);
        };
        linha("ID_Ferramentas", "&Ferramentas", "Duvavoza de Ferramentas da Empresa");
        linha("ID_Funcionarios", "F&uncionários", "Duvavoza dos Usuários do Duzerarivuza");
        linha("ID_Uso", "Ferramentas em &Uso", "Ferramentas em uso pelos usuários");
        linha("ID_Incluir", "&Incluir", "Incluir novo registro");
        linha("ID_Alterar", "&Alterar", "Alterar o registro corrente");
        linha("ID_Excluir", "&Excluir", "Excluir o registro corrente");
        linha("ID_Filtrar", "&Filtrar...", "Localizar registro(s)");
        linha("ID_Gravar", "&Gravar", "Gravar dados do registro");
        linha("ID_Cancelar", "&Cancelar", "Cancelar dados inseridos");
        linha("ID_Sair", "&Sair do Programa", "Sair do programa");
        linha("ID_FerramentasUso", "&Relação de Ferramentas em Uso", "Relatório de todas as ferramentas em uso");
        linha("ID_Patrimonio", "Relação de &Todas Ferramentas", "Relatório de todas ferramentas da empresa");
        linha("ID_AjudadoPrograma", "Tópicos da &Ajuda", "Fornece ajuda do programa");
        linha("ID_ConteúdoeÍndice", "&Conteúdo e Índice", "Ajuda - Conteúdo e Índice");
        linha("ID_Oqueéisto?", "&O que é isto?", "Ajuda local");
        linha("ID_Checarnova", "Checar nova &versão ...", "Como checar se existe nova versão do módulo");
        linha("ID_EnviarMail", "&Enviar um cometário ...", "Para enviar um comentário, sugestão, critíca");
        linha("ID_SobreoPrograma", "&Sobre o Programa", "Fornece dados sobre o programa");
        linha("ID_Modulo1", "Duvavoza de &Pessoas", "Encerrar este módulo e iniciar o Duvavoza de Pessoas");
        linha("ID_Modulo9", "&Livro Caixa", "Encerrar este módulo e iniciar o Livro Caixa");
        linha("ID_Modulo10", "Controle &Duzerarivuza", "");
        linha("ID_Relatórios", "Rela&tórios", "");
        linha("ID_Módulos", "&Módulos", "");
    }
    void textosDasFerramentas() {
        QFETCH(QString, id);
        QFETCH(QString, legenda);
        QFETCH(QString, status);
        JanelaAlmox t;
        // Asked first so that a missing command fails as missing and not as a wrong caption.
        QVERIFY(t.menu().Existe(id));
        QCOMPARE(t.menu().Legenda(id), legenda);
        QCOMPARE(t.menu().TextoStatus(id), status);
    }

    void ordemDosMenus() {
        JanelaAlmox t;
        // Reduces a menu or toolbar to a list of strings: "-" for a separator and the caption
        // without its "&" for a command. Order and separators can then be compared in one go, and
        // a changed shortcut letter does not disturb this test, as textosDasFerramentas covers it.
        const auto ids = [&](const char* nome, bool barra) {
            QStringList l;
            const QList<QAction*> acoes = barra ? t.menu().Barra(QString::fromUtf8(nome))->actions()
                                                : t.menu().Menu(QString::fromUtf8(nome))->actions();
            for (QAction* a : acoes)
                l << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(QLatin1Char('&')));
            return l;
        };
        QCOMPARE(ids("ID_Módulos", false),
                 (QStringList{"Duvavoza de Pessoas", "Duvavoza de Contas", "Contas à Pagar e Receber",
                              "Relatório de Produção", "Duvavoza de Produtos", "Traços de Concreto",
                              "Orçamentos e Rezove", "Controle Bancário", "Livro Caixa", "Controle Duzerarivuza"}));
        QCOMPARE(ids("Barra2", true), (QStringList{"Gravar", "-", "Cancelar", "-", "O que é isto?"}));
        // Only the number of separators is checked for the help menu, so its commands may be
        // reordered without a failure here.
        QCOMPARE(ids("ID_Ajuda", false).count(QStringLiteral("-")), 3);
    }

    // The counter shows how a pending record is counted: with 5 tools an insert reads "Registro
    // 6/6", one past the end, while an alter stays on the current record at "Registro 1/5".
    void modos_data() {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QString>("texto");
        QTest::addRow("incluir ferramenta") << "ID_Ferramentas" << "ID_Incluir" << "Registro 6/6"
                                            << "Inserindo novo registro";
        QTest::addRow("incluir funcionário") << "ID_Funcionarios" << "ID_Incluir" << "Registro 4/4"
                                             << "Inserindo novo registro";
        QTest::addRow("incluir empréstimo") << "ID_Uso" << "ID_Incluir" << "Registro 3/3" << "Inserindo novo registro";
        QTest::addRow("alterar ferramenta") << "ID_Ferramentas" << "ID_Alterar" << "Registro 1/5"
                                            << "Alterando Registro";
        QTest::addRow("alterar empréstimo") << "ID_Uso" << "ID_Alterar" << "Registro 1/2" << "Alterando Registro";
    }
    void modos() {
        QFETCH(QString, vista);
        QFETCH(QString, comando);
        QFETCH(QString, contador);
        QFETCH(QString, texto);
        JanelaAlmox t;
        almox::AlmoxaForm& j = t.j();
        // Leaves the in-use view so that the click below enters it. Without this the row would end
        // up with no view open and its edit command off.
        if (vista == QLatin1String("ID_Uso")) QVERIFY(t.clica("ID_Uso"));
        QVERIFY(t.clica(vista));
        // Read before the command, as the later checks of frame, boxes and picture are chosen by
        // it.
        const int v = t.vista();
        QVERIFY(t.clica(comando));
        const bool incluindo = comando == QLatin1String("ID_Incluir");
        QCOMPARE(almox::Estado::Incluindo(), incluindo);
        // The two modes exclude each other, so each row checks both flags: the one set by its
        // command and the other one still off.
        QCOMPARE(almox::Estado::Alterando(), !incluindo);
        QCOMPARE(t.status(3), contador);
        QCOMPARE(t.status(1), texto);
        QVERIFY(!t.menu().BarraVisivel(QStringLiteral("Barra1")));
        QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra2")));
        QVERIFY(j.Movimento(0)->isHidden());
        QVERIFY(j.Flamula(v)->isEnabled());
        // No other view, no other program and no second edit while this one is pending.
        for (const char* id : {"ID_Editar", "ID_Módulos", "ID_Visualizar", "ID_Incluir", "ID_Ferramentas", "ID_Modulo1"})
            QVERIFY2(!t.menu().Disponivel(QString::fromUtf8(id)), id);
        // Save and cancel are the ways out of the edit, and the reports and the help stay usable
        // while it is pending.
        for (const char* id : {"ID_Gravar", "ID_Cancelar", "ID_Relatórios", "ID_Ajuda", "ID_Arquivo"})
            QVERIFY2(t.menu().Disponivel(QString::fromUtf8(id)), id);
        // A new tool starts out as being in the warehouse, so the program fills in its place and
        // leaves the name empty for the user.
        if (incluindo && v == 0) QCOMPARE(j.Texto(3)->Texto(), QStringLiteral("Duzerarivuza"));
        if (incluindo && v == 0) QCOMPARE(j.Texto(0)->Texto(), QString());
        // The boxes the program fills look read-only while the frame is open; the others do not.
        if (v != 1) {
            // Picks one box the program fills and one the user fills from the same view. The
            // employees view is left out, because its only box is typed by the user.
            const QLineEdit* travada = (v == 0 ? j.Texto(3) : j.TextoC(1))->editor();
            const QLineEdit* livre = (v == 0 ? j.Texto(1) : j.TextoC(2))->editor();
            QCOMPARE(travada->palette().color(QPalette::Active, QPalette::Base),
                     travada->palette().color(QPalette::Active, QPalette::Window));
            QVERIFY(livre->palette().color(QPalette::Active, QPalette::Base) !=
                    livre->palette().color(QPalette::Active, QPalette::Window));
            // The look alone is not enough: the box must also refuse typing and be skipped by both
            // Tab and mouse click.
            QVERIFY(travada->isReadOnly());
            QCOMPARE(travada->focusPolicy(), Qt::NoFocus);
        }
        // The boxes offer their lists and calendars only while editing.
        if (v == 0) {
            QCOMPARE(j.Texto(0)->estilo(), comum::CaixaEntrada::Lista);
            QCOMPARE(j.Texto(2)->estilo(), comum::CaixaEntrada::Data);
        }
        if (v == 2) {
            QCOMPARE(j.TextoC(0)->estilo(), comum::CaixaEntrada::Lista);
            QCOMPARE(j.TextoC(4)->estilo(), comum::CaixaEntrada::Data);
        }
        foto(t, QStringLiteral("modo_%1_%2").arg(v).arg(comando));

        // Cancelling must undo everything the command switched: the flags, the toolbars, the
        // frame, the view menu, the buttons and the style of the boxes.
        QVERIFY(t.clica("ID_Cancelar"));
        QVERIFY(!almox::Estado::Incluindo() && !almox::Estado::Alterando());
        QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra1")));
        QVERIFY(!j.Flamula(v)->isEnabled());
        QVERIFY(t.menu().Disponivel(QStringLiteral("ID_Visualizar")));
        QVERIFY(!j.Movimento(0)->isHidden());
        QCOMPARE(j.Texto(0)->estilo(), comum::CaixaEntrada::Simples);
    }

    // Altering or deleting in an empty view is refused with the command's title; nothing changes.
    void semRegistro_data() {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("titulo");
        // Three views times two commands gives six rows. "%s" builds a distinct name for each, so
        // a failure tells the view and the command.
        for (const char* v : {"ID_Ferramentas", "ID_Funcionarios", "ID_Uso"}) {
            QTest::addRow("%s alterar", v) << QString::fromUtf8(v) << "ID_Alterar" << "Alterar";
            QTest::addRow("%s excluir", v) << QString::fromUtf8(v) << "ID_Excluir" << "Excluir";
        }
    }
    void semRegistro() {
        QFETCH(QString, vista);
        QFETCH(QString, comando);
        QFETCH(QString, titulo);
        JanelaAlmox t(teste::Vazio);
        if (vista == QLatin1String("ID_Uso")) QVERIFY(t.clica("ID_Uso"));
        // Cleared after the view was left and before it is entered, so the notice checked below
        // can only come from this entry and not from the start.
        t.falsos.mensagens.mostradas.clear();
        QVERIFY(t.clica(vista));
        if (vista == QLatin1String("ID_Uso")) {
            // The notice of an empty registry, and the view opens all the same.
            QCOMPARE(t.falsos.mensagens.ultima().texto, QStringLiteral("Tem que cadastrar o patrimônio e os funcionários"));
            QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Cadastrar Patrimônio e Funcionários"));
        }
        QCOMPARE(t.status(3), QStringLiteral("Registro 0/0"));
        QVERIFY(t.clica(comando));
        QCOMPARE(t.falsos.mensagens.ultima().texto, QStringLiteral("Não tem nenhum registro"));
        QCOMPARE(t.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(t.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        // The refusal must come before any mode is set; otherwise the window would be stuck in an
        // edit with no record behind it.
        QVERIFY(!almox::Estado::Incluindo() && !almox::Estado::Alterando());
        QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra1")));
    }

    // The delete as the window drives it: the question, the refusals, the list upkeep.
    void exclusao_data() {
        // Covers the three outcomes: refused after a Yes, answered No, and deleted. After a
        // deletion the next record takes the place, so 4/5 becomes 4/4; if the last one goes, the
        // new last is shown, so employee 3 of 3 leaves "Registro 2/2". The answer is cast to int
        // because a value must have exactly its column's type.
        QTest::addColumn<QString>("vista");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("contador");
        QTest::addRow("ferramenta emprestada") << "ID_Ferramentas" << 2 << int(comum::vb::Yes)
                                               << "Não pode excluir patrimônio em uso" << "Registro 2/5";
        QTest::addRow("funcionário com ferramenta") << "ID_Funcionarios" << 1 << int(comum::vb::Yes)
                                                    << "Não pode excluir funcionário com patrimônio" << "Registro 1/3";
        QTest::addRow("não") << "ID_Ferramentas" << 3 << int(comum::vb::No) << "" << "Registro 4/5";
        QTest::addRow("ferramenta devolvida") << "ID_Ferramentas" << 3 << int(comum::vb::Yes) << "" << "Registro 4/4";
        QTest::addRow("funcionário livre") << "ID_Funcionarios" << 3 << int(comum::vb::Yes) << "" << "Registro 2/2";
        QTest::addRow("empréstimo aberto") << "ID_Uso" << 1 << int(comum::vb::Yes) << "" << "Registro 1/1";
    }
    void exclusao() {
        QFETCH(QString, vista);
        QFETCH(int, codigo);
        QFETCH(int, resposta);
        QFETCH(QString, mensagem);
        QFETCH(QString, contador);
        JanelaAlmox t;
        almox::AlmoxaForm& j = t.j();
        if (vista == QLatin1String("ID_Uso")) QVERIFY(t.clica("ID_Uso"));
        QVERIFY(t.clica(vista));
        QVERIFY(t.vaiPara(codigo));
        // The in-use view is measured by the tools list as well, since deleting a lending must not
        // remove the tool itself.
        const QStringList antes = t.itens(t.vista() == 1 ? j.TextoF() : j.Texto(0));
        t.falsos.mensagens.mostradas.clear();
        // The question is asked inside the click, so the reply has to be waiting by then.
        t.falsos.mensagens.respostas.enqueue(resposta);
        QVERIFY(t.clica("ID_Excluir"));
        // The question is looked up as the first message, because a refusal adds a second one
        // after it. The refusals are therefore given only once the user has said Yes.
        QCOMPARE(t.falsos.mensagens.mostradas.first().texto, QStringLiteral("Apaga este Registro?"));
        QCOMPARE(t.falsos.mensagens.mostradas.first().titulo, QStringLiteral("Excluir"));
        if (!mensagem.isEmpty()) QCOMPARE(t.falsos.mensagens.ultima().texto, mensagem);
        else QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(t.status(3), contador);
        // A record is really gone only after a Yes without a refusal. For tool 3 the list shrinks
        // from 5 to 4; for tool 2, which is lent, it stays at 5.
        const bool apagou = resposta == comum::vb::Yes && mensagem.isEmpty();
        const QStringList depois = t.itens(t.vista() == 1 ? j.TextoF() : j.Texto(0));
        QCOMPARE(depois.size(), antes.size() - (apagou && t.vista() < 2 ? 1 : 0));
        if (t.vista() == 2) {
            // The tool of the open lending is back in the warehouse and can be lent again.
            QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens WHERE Codigo = 2"), 0);
            // One "Furadeira" was on offer before, the other was lent; with the lending deleted
            // both are in the list.
            QCOMPARE(t.itens(j.TextoC(0)).count(QStringLiteral("Furadeira")), 2);
        }
    }

    // Deleting a view's only record: the message without icon, empty fields, "Registro 0/0", and
    // the lists without it (an open lending's tool back in the lending list).
    void exclusaoDoUltimo_data() {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QStringList>("lista");
        QTest::addRow("ferramenta") << "ID_Ferramentas" << QStringList{};
        QTest::addRow("funcionário") << "ID_Funcionarios" << QStringList{};
        QTest::addRow("empréstimo") << "ID_Uso" << QStringList{QStringLiteral("Serra")};
    }
    void exclusaoDoUltimo() {
        QFETCH(QString, vista);
        QFETCH(QStringList, lista);
        const bool uso = vista == QLatin1String("ID_Uso");
        // Builds the smallest registry for each row. The tools row gets one tool, the employees
        // row one employee, and the lending row needs both plus an open lending. That lending has
        // no return date, and the tool's Usuario is set to 1 to match it; with 0 the tool would
        // count as free from the start.
        JanelaAlmox t([&](comum::BancoDados& b) {
            if (vista != QLatin1String("ID_Ferramentas"))
                b.executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (1, 'Ana Souza', 0)");
            if (vista != QLatin1String("ID_Funcionarios"))
                b.executa(QStringLiteral("INSERT INTO AlmoBens (Codigo, Nome, CodigoPatrimonio, Estado, Usuario, Marca) "
                                         "VALUES (1, 'Serra', 'SE-01', 0, %1, 0)")
                              .arg(uso ? 1 : 0));
            if (uso)
                b.executa("INSERT INTO AlmoEntr (Codigo, CodigoBens, CodigoFunc, DataEmprestimo, Funcionando, Marca) "
                          "VALUES (1, 1, 1, '2009-08-01', -1, 0)");
        });
        almox::AlmoxaForm& j = t.j();
        if (uso) QVERIFY(t.clica("ID_Uso"));
        QVERIFY(t.clica(vista));
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));
        t.falsos.mensagens.mostradas.clear();
        t.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        QVERIFY(t.clica("ID_Excluir"));
        // Two messages: the question and then the notice that the last record is going. The start
        // may have shown others, which is why the list was cleared before.
        QCOMPARE(t.falsos.mensagens.mostradas.size(), 2);
        QCOMPARE(t.falsos.mensagens.ultima().texto, QStringLiteral("Excluindo o último Registro"));
        QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Excluindo Nome"));
        QCOMPARE(t.falsos.mensagens.ultima().icone(), 0);
        QCOMPARE(t.status(3), QStringLiteral("Registro 0/0"));
        const int v = t.vista();
        // Each view's main box stands for its fields and also carries the list that must have lost
        // the deleted record.
        comum::CaixaEntrada* campo = v == 0 ? j.Texto(0) : v == 1 ? j.TextoF() : j.TextoC(0);
        QCOMPARE(campo->Texto(), QString());
        QCOMPARE(t.itens(campo), lista);
        // There is only one tool in the registry, so the query needs no condition; 0 means that it
        // is free again.
        if (uso) QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens"), 0);
    }

    void ajudaEModulos_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("topico");
        QTest::addRow("tópicos") << "ID_AjudadoPrograma" << 3001;
        QTest::addRow("conteúdo") << "ID_ConteúdoeÍndice" << 0;
        QTest::addRow("nova versão") << "ID_Checarnova" << 31020;
    }
    void ajudaEModulos() {
        QFETCH(QString, id);
        QFETCH(int, topico);
        JanelaAlmox t;
        // The order matters. The window starts in the in-use view, so each of these clicks enters
        // a new view; with ID_Uso first, that click would leave the view and the help would open
        // topic 0 instead of 3001.
        for (const char* v : {"ID_Ferramentas", "ID_Funcionarios", "ID_Uso"}) {
            QVERIFY(t.clica(v));
            QVERIFY(t.clica(id));
            QCOMPARE(t.falsos.ajuda.abertas.last().second, topico);
            if (topico < 30001) QVERIFY(t.falsos.ajuda.abertas.last().first.endsWith(QStringLiteral("Duvavoza.chm")));
        }
    }

    void comentarioESobre() {
        JanelaAlmox t;
        QVERIFY(t.clica("ID_EnviarMail"));
        QVERIFY(t.falsos.programas.urls.last().startsWith(QStringLiteral("mailto:")));
        QString titulo;
        // Set up before the click, since a modal dialog keeps the click from returning until it is
        // closed. A failed check in here leaves only the lambda, so the title is carried out in a
        // variable and tested afterwards.
        QuandoModal([&](QWidget* w) {
            QVERIFY(w);
            titulo = w->windowTitle();
            w->close();
        });
        QVERIFY(t.clica("ID_SobreoPrograma"));
        QVERIFY(!titulo.isEmpty());
        QCOMPARE(t.status(1), QStringLiteral("Dados sobre o programa"));
        QVERIFY(t.clica("ID_Oqueéisto?"));
        QVERIFY(QWhatsThis::inWhatsThisMode());
        // This mode belongs to the whole application and not to the window, so it is ended here
        // before it can swallow clicks of later tests.
        QWhatsThis::leaveWhatsThisMode();
        // A click on the filter only sounds.
        t.falsos.sons.tocados.clear();
        QVERIFY(t.clica("ID_Filtrar"));
        QCOMPARE(t.falsos.sons.tocados.size(), 1);
        QVERIFY(t.falsos.sons.tocados.first().endsWith(QStringLiteral("mousecli.wav")));
    }

    // Another program chosen in the module menu closes the window and starts it; closing during an
    // edit asks first, and No keeps the window, the edit and no program switch.
    void fechamento() {
        {
            // The block ends this window's life before the next one is built, as the edit flags
            // are shared by the whole program and not kept per window.
            JanelaAlmox t;
            t.janela->show();
            QVERIFY(t.clica("ID_Ferramentas"));
            QVERIFY(t.clica("ID_Incluir"));
            t.falsos.mensagens.respostas.enqueue(comum::vb::No);
            // close() returns false when the window turns the request down, here because of the
            // queued No.
            QVERIFY(!t.janela->close());
            QCOMPARE(t.falsos.mensagens.ultima().texto, QStringLiteral("Quer sair do programa?"));
            QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Finalizando"));
            QVERIFY(almox::Estado::Incluindo());
            QVERIFY(t.janela->isVisible());
            // The edit has to end first: while it is pending the module commands are not
            // available, as modos checks.
            QVERIFY(t.clica("ID_Cancelar"));
            QVERIFY(t.clica("ID_Modulo1"));
            QVERIFY(!t.janela->isVisible());
            QCOMPARE(t.falsos.programas.iniciados.size(), 1);
            QVERIFY(t.falsos.programas.iniciados.first().first.contains(QStringLiteral("Duvavoza")));
        }
        {
            JanelaAlmox t;
            t.janela->show();
            QVERIFY(t.clica("ID_Sair"));
            QVERIFY(!t.janela->isVisible());
            // Leaving with ID_Sair must not start another program; only a choice from the module
            // menu does that.
            QVERIFY(t.falsos.programas.iniciados.isEmpty());
        }
    }

    // The window worked through its command IDs only: a tool and an employee registered, the tool
    // lent, returned, and both reports opened.
    void rodada() {
        // Starts from an empty registry, so that every record used later is one the window itself
        // has saved. The steps build on each other and cannot be reordered: a lending needs a tool
        // and an employee first.
        JanelaAlmox t(teste::Vazio);
        almox::AlmoxaForm& j = t.j();
        t.janela->show();
        QVERIFY(t.clica("ID_Ferramentas"));
        QVERIFY(t.clica("ID_Incluir"));
        // The apostrophe and, below, the double quotes are there on purpose: they would break an
        // SQL text put together without care, and they must come back unchanged in the lists.
        j.Texto(0)->DefineTexto(QStringLiteral("Esmerilhadeira d'água"));
        j.Texto(1)->DefineTexto(QStringLiteral("ES-\"1\""));
        j.DataCompra()->DefineTexto(QStringLiteral("15-07-2009"));
        j.Opcao(1)->setChecked(true);
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(!almox::Estado::Incluindo());
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoBens WHERE CodigoPatrimonio = 'ES-\"1\"' AND Usuario = 0"), 1);

        QVERIFY(t.clica("ID_Funcionarios"));
        QVERIFY(t.clica("ID_Incluir"));
        j.TextoF()->DefineTexto(QStringLiteral("João D'Ávila"));
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));
        // The employee's code is read back and not assumed, as the program assigns it; the lending
        // is compared with it further down.
        const qint64 func = t.conta("SELECT Codigo FROM AlmoFunc");

        QVERIFY(t.clica("ID_Uso"));
        QCOMPARE(t.itens(j.TextoC(0)), QStringList{QStringLiteral("Esmerilhadeira d'água")});
        QVERIFY(t.clica("ID_Incluir"));
        j.TextoC(0)->DefineSelecionado(1);
        j.TextoC(1)->DefineTexto(j.DadoItem(j.TextoC(0), 1));
        j.TextoC(2)->DefineSelecionado(1);
        j.DataC(3)->DefineTexto(QStringLiteral("20-08-2009"));
        j.Funciona()->setChecked(true);
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(!almox::Estado::Incluindo());
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens"), func);
        // A missing return date is what marks a lending as open. The return below fills it in on
        // the same record, so no second one is created.
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr WHERE DataRetorno IS NULL"), 1);

        // The return: the tool goes back to the warehouse and leaves the in-use view.
        QVERIFY(t.clica("ID_Alterar"));
        j.DataC(4)->DefineTexto(QStringLiteral("28-08-2009"));
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens"), 0);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr WHERE DataRetorno IS NOT NULL"), 1);
        // The first click leaves the view and the second enters it again, which reloads its
        // records. The returned lending is then no longer among them and the counter is back at
        // 0/0.
        QVERIFY(t.clica("ID_Uso"));
        QVERIFY(t.clica("ID_Uso"));
        QCOMPARE(t.status(3), QStringLiteral("Registro 0/0"));
        QCOMPARE(t.itens(j.TextoC(0)), QStringList{QStringLiteral("Esmerilhadeira d'água")});

        for (const char* id : {"ID_FerramentasUso", "ID_Patrimonio"}) {
            QString titulo;
            // Set up anew for each report, before the command that opens its dialog. If no dialog
            // came, or the check inside failed, the title would stay empty and the line after the
            // click would name the report.
            QuandoModal([&](QWidget* w) {
                QVERIFY(w);
                titulo = w->windowTitle();
                w->close();
            });
            QVERIFY(t.clica(id));
            QVERIFY2(!titulo.isEmpty(), id);
        }
        QVERIFY(t.janela->isVisible());
    }
};

QTEST_MAIN(TstAlmoxJanela)
#include "tst_almox_janela.moc"
