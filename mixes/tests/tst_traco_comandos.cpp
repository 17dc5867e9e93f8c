// Commands and modes of the mix window: Modo per operation, the report commands' messages, hints,
// the mix-page toggle under an archive, the pop-up choice, help topics, the program switch, keys
// and activation.
#include "core/Estado.h"
#include "core/Modulos.h"
#include "testing/Modais.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// Each slot builds its own JanelaTraco, passing a callback when the test needs rows or flags in
// the database, then drives the window by command ID or direct call. Results are read from the
// widgets, the menu, the status panels and the recording fakes in j.falsos. tracos::estado() and
// comum::programa() are reached outside the fixture, so a test that depends on a mode sets it
// there itself.
class TesteTracoComandos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modo_por_operacao_data() {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("estadoTela"); // empty: Modo must change nothing
        QTest::newRow("Visualizar") << "Visualizar"
                                    << "Normal";
        QTest::newRow("Inserir") << "Inserir"
                                 << "Edicao";
        QTest::newRow("Alterar") << "Alterar"
                                 << "Edicao";
        // An operation Modo does not know. The empty second column sends this row into the early
        // return of the test, which expects the loaded view mode and the typed text to survive.
        QTest::newRow("desconhecido") << "Gravar"
                                      << "";
    }
    void modo_por_operacao() {
        QFETCH(QString, operacao);
        QFETCH(QString, estadoTela);
        teste::JanelaTraco j;
        tracos::Traco& t = *j.janela;
        // Filled before Modo runs, so the last two checks can tell an emptied field from one left
        // alone.
        t.TextoT(0)->DefineTexto(QStringLiteral("12,5"));
        t.TextoC(0)->DefineTexto(QStringLiteral("Viga"));
        t.Modo(operacao);
        if (estadoTela.isEmpty()) { // the view mode of the load stays
            QCOMPARE(tracos::estado().EstadoTela, QStringLiteral("Normal"));
            QVERIFY(j.menu().Habilitada(QStringLiteral("ID_Editar")));
            QVERIFY(!j.menu().Habilitada(QStringLiteral("ID_Gravar")));
            QCOMPARE(t.TextoT(0)->Texto(), QStringLiteral("12,5"));
            return;
        }
        // One flag gives every expectation that depends on the mode. For "Visualizar" it is true:
        // ID_Editar is enabled, ID_Gravar disabled and TextoT(0) locked. For "Inserir" and
        // "Alterar" it is false and each of these flips.
        const bool ver = estadoTela == QLatin1String("Normal");
        QCOMPARE(tracos::estado().EstadoTela, estadoTela);
        for (const char* id : {"ID_Editar", "ID_Relatórios", "ID_Visualizar"})
            QCOMPARE(j.menu().Habilitada(QString::fromUtf8(id)), ver);
        QCOMPARE(j.menu().Habilitada(QStringLiteral("ID_Gravar")), !ver);
        QCOMPARE(j.menu().Habilitada(QStringLiteral("ID_Cancelar")), !ver);
        QCOMPARE(t.TextoT(0)->Travada(), ver);
        // TextoT(7), TextoT(8), TextoM(0), Custo(0) and Custo(2) stay locked in both modes, so
        // they are checked without the flag, unlike TextoT(0) and Custo(1).
        QVERIFY(t.TextoT(7)->Travada());
        QVERIFY(t.TextoT(8)->Travada());
        QVERIFY(t.TextoM(0)->Travada());
        QCOMPARE(t.Custo(1)->isReadOnly(), ver);
        QVERIFY(t.Custo(0)->isReadOnly());
        QVERIFY(t.Custo(2)->isReadOnly());
        // isHidden() reads the widget's own flag and works without the window on screen, while
        // isVisible() would also need shown parents. The widgets swap in pairs: editing shows
        // Combo(0), TracoCorrente and perc1, viewing shows TextoC(5), RotuloPlantao and perc2.
        QCOMPARE(t.Combo(0)->isHidden(), ver);
        QCOMPARE(t.TextoC(5)->isHidden(), !ver);
        QCOMPARE(t.TracoCorrente()->isHidden(), ver);
        QCOMPARE(t.RotuloPlantao()->isHidden(), !ver);
        QCOMPARE(t.perc1()->isHidden(), ver);
        QCOMPARE(t.perc2()->isHidden(), !ver);
        QCOMPARE(t.Massa(0)->isEnabled(), !ver);
        // Only a new mix empties the quantities; the name is never touched.
        QCOMPARE(t.TextoT(0)->Texto(), operacao == QLatin1String("Inserir") ? QString() : QStringLiteral("12,5"));
        QCOMPARE(t.TextoC(0)->Texto(), QStringLiteral("Viga"));
    }

    void relatorios_sem_tracos_ou_sem_uso_data() {
        QTest::addColumn<int>("misturas"); // 0 none, 1 one not in use, 2 one in use
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("mensagem"); // empty: the report is asked for
        QTest::addColumn<int>("relatorio");
        QTest::newRow("todos, nenhum cadastrado") << 0 << "ID_TodosDeviro"
                                                  << "Não existe nenhum traço cadastrado." << 0;
        QTest::newRow("todos, com traço") << 1 << "ID_TodosDeviro"
                                          << "" << 1;
        QTest::newRow("em uso, tabela vazia") << 0 << "ID_DeviroUso"
                                              << "Não existe nenhum traço de plantão." << 0;
        // One mix is stored but not in use, so the answer must be the same as for an empty table:
        // the command looks at the in-use mark, not at the row count.
        QTest::newRow("em uso, nenhum em uso") << 1 << "ID_DeviroUso"
                                               << "Não existe nenhum traço de plantão." << 0;
        QTest::newRow("em uso, com um em uso") << 2 << "ID_DeviroUso"
                                               << "" << 2;
        QTest::newRow("este, nenhum cadastrado") << 0 << "ID_SomenteEste"
                                                 << "Não existe nenhum traço cadastrado." << 0;
    }
    void relatorios_sem_tracos_ou_sem_uso() {
        QFETCH(int, misturas);
        QFETCH(QString, id);
        QFETCH(QString, mensagem);
        QFETCH(int, relatorio);
        teste::JanelaTraco j([&](comum::BancoDados& b) {
            if (misturas > 0) teste::Mistura(b, QStringLiteral("Viga"), 0, misturas == 2);
        });
        // Drops whatever was recorded while the window was built, so the list compared below holds
        // only what the click produced.
        j.falsos.mensagens.mostradas.clear();
        // an asked report opens in the preview, modally
        QString preview;
        // Registered before the click because the preview is modal: the click does not return
        // until the dialog closes, and the handler is what closes it. If no dialog turns up,
        // preview stays empty and the title check fails.
        if (relatorio)
            comum::teste::QuandoModal([&preview](QWidget* w) {
                if (!w) return;
                preview = w->windowTitle();
                w->close();
            });
        QVERIFY(j.clica(id));
        QCOMPARE(j.janela->RelatorioPedido, relatorio);
        if (relatorio) QVERIFY2(preview.startsWith(QStringLiteral("Deviro de Concreto - ")), qPrintable(preview));
        if (!mensagem.isEmpty()) {
            // Compares the whole list, so a second message would fail the test as well as a wrong
            // one.
            QCOMPARE(j.mensagens(), QStringList{mensagem});
            QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        }
    }

    void dica_na_barra_de_status() {
        teste::JanelaTraco j;
        j.janela->DicaFerramenta(QStringLiteral("ID_AbatimentodoConcreto"));
        QCOMPARE(j.status(1), QStringLiteral("Estabelece o slump (abatimento) e sua consistência"));
        // Emptied so that the count of 1 below belongs to the second hint alone.
        j.falsos.sons.tocados.clear();
        // A menu title has no hint: the sound plays and the panel keeps its text.
        j.janela->DicaFerramenta(QStringLiteral("ID_Arquivo"));
        QCOMPARE(j.status(1), QStringLiteral("Estabelece o slump (abatimento) e sua consistência"));
        QCOMPARE(j.falsos.sons.tocados.size(), 1);
        QVERIFY(j.falsos.sons.tocados.first().endsWith(QStringLiteral("mousemov.wav"), Qt::CaseInsensitive));
    }

    void pagina_de_tracos_com_arquivo_morto() {
        teste::JanelaTraco j(
            [](comum::BancoDados& b) { b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = -1")); });
        // Turning ID_Deviro off hides the tabs and moves the pop-up to ID_ArquivoE; turning it on
        // again must restore both.
        j.menu().DefineEstado(QStringLiteral("ID_Deviro"), false);
        QVERIFY(j.janela->Pasta()->isHidden());
        QCOMPARE(j.janela->PopupDoMenu(), QStringLiteral("ID_ArquivoE"));
        j.menu().DefineEstado(QStringLiteral("ID_Deviro"), true);
        QVERIFY(!j.janela->Pasta()->isHidden());
        QVERIFY(j.menu().Habilitada(QStringLiteral("ID_Editar")));
        // ID_Editar comes back enabled, but with Morto set its entries that would change mixes
        // must not come back with it.
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_AssistentedeTraços"})
            QVERIFY2(!j.menu().Habilitada(QString::fromUtf8(id)), id);
        QCOMPARE(j.janela->PopupDoMenu(), QStringLiteral("ID_EditarE"));
    }

    void ajuda_pela_aba() {
        teste::JanelaTraco j;
        j.janela->Pasta()->setCurrentIndex(2);
        QVERIFY(j.clica(QStringLiteral("ID_AjudadoPrograma")));
        // The tab index is still 2 here. The first click gave topic 3003 for that tab, and the
        // same command now gives 0 because the mix page is off.
        j.menu().DefineEstado(QStringLiteral("ID_Deviro"), false);
        QVERIFY(j.clica(QStringLiteral("ID_AjudadoPrograma")));
        QVERIFY(j.clica(QStringLiteral("ID_Novaversão")));
        QCOMPARE(j.falsos.ajuda.abertas.size(), 3);
        QCOMPARE(j.falsos.ajuda.abertas[0].second, 3003);
        QCOMPARE(j.falsos.ajuda.abertas[1].second, 0);
        QCOMPARE(j.falsos.ajuda.abertas[2].second, 31020);
    }

    void modulo_fecha_e_inicia_o_outro() {
        teste::JanelaTraco j;
        // Shown first, otherwise the !isVisible() check after the click would pass without the
        // window having closed.
        j.janela->show();
        QVERIFY(j.clica(QStringLiteral("ID_Modulo3")));
        QVERIFY(!j.janela->isVisible());
        QCOMPARE(j.falsos.programas.iniciados.size(), 1);
        QVERIFY(j.falsos.programas.iniciados.first().first.contains(comum::ExecutavelDoModulo(3)));
    }

    void esc_pergunta_ao_navegar() {
        teste::JanelaTraco j;
        j.janela->show();
        // Replies are queued before the key press, since the question is answered from the queue
        // while the key is being handled. No keeps the window open, Yes closes it.
        j.falsos.mensagens.respostas.enqueue(comum::vb::No);
        QTest::keyClick(j.janela.get(), Qt::Key_Escape);
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer sair do programa?")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Finalizando"));
        QVERIFY(j.janela->isVisible());
        j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        QTest::keyClick(j.janela.get(), Qt::Key_Escape);
        QVERIFY(!j.janela->isVisible());
        // Leaving by Esc starts no other program, unlike the module switch.
        QVERIFY(j.falsos.programas.iniciados.isEmpty());
    }

    void enter_so_avanca_editando() {
        teste::JanelaTraco j;
        j.janela->show();
        j.janela->TextoC(0)->setFocus();
        // Enter takes the key code by reference. While viewing, it must leave 13 in place and not
        // move the focus.
        int k = 13;
        j.janela->Enter(k);
        // Lets a queued focus change arrive before the focus is checked.
        QCoreApplication::processEvents();
        QCOMPARE(k, 13);
        // The focus may sit on the box or on a child inside it. A null focus widget is accepted
        // too, as happens when the window is not the active one.
        QVERIFY(j.janela->TextoC(0)->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == j.janela->TextoC(0) || !QApplication::focusWidget());
    }

    void ativacao_so_reposiciona_ao_navegar() {
        teste::JanelaTraco j([](comum::BancoDados& b) {
            teste::Mistura(b, QStringLiteral("A"), 0, true, 1);
            teste::Mistura(b, QStringLiteral("B"), 0, true, 2);
            teste::Mistura(b, QStringLiteral("C"), 0, true, 3);
        });
        tracos::Estado& e = tracos::estado();
        e.RegistroAtual = 3;
        comum::programa().EstaAlterando = true;
        e.EstadoTela = QStringLiteral("Edicao");
        j.janela->Ativando();
        QCOMPARE(e.RegistroAtual, 3);
        QCOMPARE(e.EstadoTela, QStringLiteral("Edicao"));
        // Only this flag changes between the two calls. EstadoTela is still "Edicao", so
        // EstaAlterando decides: set, record 3 stays; cleared, the window returns to record 1 and
        // "Normal".
        comum::programa().EstaAlterando = false;
        j.janela->Ativando();
        QCOMPARE(e.RegistroAtual, 1);
        QCOMPARE(e.EstadoTela, QStringLiteral("Normal"));
    }

    void fechar_editando_pergunta_se_grava() {
        teste::JanelaTraco j([](comum::BancoDados& b) { teste::Mistura(b, QStringLiteral("A"), 0, true, 1); });
        j.janela->show();
        // The editing state is set by hand, without going through ID_Alterar, so the question on
        // closing depends on these values and not on a field having changed.
        comum::programa().EstaAlterando = true;
        tracos::estado().EstadoTela = QStringLiteral("Edicao");
        j.falsos.mensagens.mostradas.clear();
        j.falsos.mensagens.respostas.enqueue(comum::vb::No);
        j.janela->close();
        QVERIFY(!j.janela->isVisible());
        // value(0) gives an empty string when nothing was asked. QCOMPARE then leaves the test, so
        // first() below is reached only with a message recorded.
        QCOMPARE(j.mensagens().value(0), QStringLiteral("Grava antes de Encerrar?"));
        const auto& m = j.falsos.mensagens.mostradas.first();
        QCOMPARE(m.titulo, QStringLiteral("Gravar Registro"));
        QCOMPARE(m.botoes(), int(comum::vb::YesNo));
        // The mask keeps only the default-button bits of the style, so the button set and icon do
        // not disturb the comparison.
        QCOMPARE(m.estilo & 0x300, int(comum::vb::DefaultButton1));
    }
};

// Supplies main() and runs the private slots, taking the rows of a test from its _data slot. The
// .moc include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TesteTracoComandos)
#include "tst_traco_comandos.moc"
