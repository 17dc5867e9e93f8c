// The launcher window: its entries and what each starts, hovering, pressing, keys, text buttons,
// and the start rules (data path, archive label, printer warning).
#include "core/Comum.h"
#include "core/ModulosMenu.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/Controles.h"
#include "ui/InicioMenu.h"
#include "ui/Menu.h"
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace menu;

namespace {

// No execute permission is set. The programs are started through a fake, so it is enough that the
// file exists.
void CriaArquivo(const QString& arquivo, const QByteArray& conteudo = "#!/bin/sh\n") {
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo);
}

} // namespace

// Drives the launcher window against recording fakes. Many tests call its handlers directly
// (LimpaBotao for the pointer over a picture, Descendo and Subindo for press and release); those
// on pressing, keys and text buttons send Qt events instead, so that the wiring from event to
// handler is covered too.
class TesteMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> programa_;

    QString NaPastaPrograma(const QString& nome) const { return programa_->filePath(nome); }

    // Every executable of the suite in the program folder, and the launcher's sounds.
    void InstalaProgramas() {
        // The tutorial entry has no executable and is passed over; it opens a help file instead.
        for (const Modulo& m : Modulos())
            if (!m.executavel.isEmpty()) CriaArquivo(NaPastaPrograma(NomeExecutavel(m.executavel)));
        QDir(programa_->path()).mkpath(QStringLiteral("Sons"));
        CriaArquivo(NaPastaPrograma(QStringLiteral("Sons/mousemov.wav")), "RIFF");
        CriaArquivo(NaPastaPrograma(QStringLiteral("Sons/mousecli.wav")), "RIFF");
    }

private Q_SLOTS:
    // One folder serves as both program and data folder here. The start tests change pastaDados
    // afterwards, because IniciaMenu takes it from Caminho.dad, so it must be set again for each
    // test.
    void init() {
        programa_ = std::make_unique<QTemporaryDir>();
        comum::programa().pastaPrograma = programa_->path() + '/';
        comum::programa().pastaDados = programa_->path() + '/';
    }

    // One row per entry of the window. An empty executable means that the entry opens the
    // tutorial, and inicioDescricao holds just the beginning of the description, enough to tell
    // the entries apart.
    void entradas_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("executavel");
        QTest::addColumn<QString>("inicioDescricao");
        QTest::newRow("1") << 1 << "Duvavoza de Produtos"
                           << "Produtos"
                           << "Duvavoza de linhas e seus produtos.";
        QTest::newRow("2") << 2 << "Traços de Concreto"
                           << "Deviro"
                           << "Duvavoza de traços de concreto";
        QTest::newRow("3") << 3 << "Duvavoza de Pessoas"
                           << "Duvavoza"
                           << "Duvavoza de Clientes, Fornecedores";
        QTest::newRow("4") << 4 << "Duvavoza de Contas"
                           << "Contas"
                           << "Gerencia o Duvavoza do Plano de Contas";
        QTest::newRow("5") << 5 << "Controle Bancário"
                           << "Quiroza"
                           << "Controle Bancário. Gerencia cheques";
        QTest::newRow("6") << 6 << "Controle do Duzerarivuza"
                           << "Duzerarivuza"
                           << "Controle do Duzerarivuza. ";
        QTest::newRow("7") << 7 << "Orçamentos e Pedidos"
                           << "Rezove"
                           << "Para fazer orçamento ou pedido.";
        QTest::newRow("8") << 8 << "Contas à Pagar e Receber"
                           << "Tesmira"
                           << "Controla todas as contar à pagar";
        QTest::newRow("9") << 9 << "Relatório de Produção"
                           << "Vedididu"
                           << "Controle da produçao da indústria.";
        QTest::newRow("10") << 10 << "Manutenção do Banco de Dados"
                            << "Dadirurizi"
                            << "Manutenção dos arquivos";
        QTest::newRow("11") << 11 << "Livro Caixa  Movimentação Financeira"
                            << "Ordalim"
                            << "Livro Caixa - movimentação financeira diária.";
        QTest::newRow("12 tutorial") << 12 << "Aprendendo Passo a Passo"
                                     << ""
                                     << "Ajuda para ter uma visão";
    }

    // Takes each entry through the whole path: table, pointer, press, release. All executables are
    // installed first, so an entry wired to the wrong program shows up as a wrong path and not as
    // a missing file.
    void entradas() {
        QFETCH(int, numero);
        QFETCH(QString, executavel);
        QFETCH(QString, inicioDescricao);
        comum::teste::InstalaFalsos falsos;
        InstalaProgramas();
        QTEST(ModuloDe(numero).rotulo, "rotulo");
        QCOMPARE(ModuloDe(numero).executavel, executavel);

        Menu menu;
        // Stands for the pointer arriving on the picture: it sets the description and shows the
        // highlighted picture before anything is pressed.
        menu.LimpaBotao(numero);
        QVERIFY(menu.descricaoMostrada().startsWith(inicioDescricao));
        QVERIFY(menu.realceVisivel(numero));

        // The start belongs to the pair. The recorded programs are counted after the release, and
        // one press with one release must start one program, not two.
        menu.Descendo(numero);
        menu.Subindo(numero);
        // The tutorial must go to the help service at its default page and start no program; the
        // other entries do the reverse.
        if (executavel.isEmpty()) {
            QCOMPARE(falsos.programas.iniciados.size(), 0);
            QCOMPARE(falsos.ajuda.abertas.size(), 1);
            QVERIFY(falsos.ajuda.abertas[0].first.endsWith(QStringLiteral("Ajuda/PassoaPasso.chm")));
            QCOMPARE(falsos.ajuda.abertas[0].second, 0);
        } else {
            QCOMPARE(falsos.programas.iniciados.size(), 1);
            QCOMPARE(falsos.programas.iniciados[0].first, NaPastaPrograma(executavel));
            QVERIFY(falsos.programas.iniciados[0].second.isEmpty());
        }
        QCOMPARE(falsos.mensagens.mostradas.size(), 0);
    }

    void programaAusente() {
        comum::teste::InstalaFalsos falsos;
        // The error log needs this folder; without it the message would still appear, but
        // Erros.txt could not be written and the last check of this part would fail.
        QDir(programa_->path()).mkpath(QStringLiteral("Dados"));
        Menu menu;
        // Nothing has been installed yet, so the file of entry 7 is missing. The launcher must
        // notice this itself, before it asks for a start, hence no recorded program.
        menu.IniciaModulo(7);
        QCOMPARE(falsos.programas.iniciados.size(), 0);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        const auto& m = falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QString("Tratamento de Erros"));
        QCOMPARE(m.icone(), int(comum::vb::Critical));
        // The CR on both sides makes this match a complete line of the message, not a part of a
        // longer one.
        QVERIFY(m.texto.contains(QStringLiteral("\rRotina em que houve o erro: Erro ao chamar programa\r")));
        QVERIFY(m.texto.contains(QStringLiteral("Orçamentos e Pedidos (Rezove) não foi encontrado")));
        QVERIFY(QFile::exists(NaPastaPrograma(QStringLiteral("Dados/Erros.txt"))));

        // A program that exists but cannot be started is reported the same way.
        InstalaProgramas();
        // Now the file exists but the fake refuses the start. The same window is used, so the
        // message count goes from 1 to 2.
        falsos.programas.resultado = false;
        menu.IniciaModulo(7);
        QCOMPARE(falsos.mensagens.mostradas.size(), 2);
        QVERIFY(falsos.mensagens.ultima().texto.contains(QStringLiteral("Erro ao chamar programa")));
    }

    // Follows the count of hover sounds, which rises when the number under the pointer changes.
    // Entry 3 gives 1, entry 3 again and its highlight still 1, the exit button 2, entry 4 gives
    // 3, and entry 4 after the background gives 4.
    void passagemDoPonteiro() {
        comum::teste::InstalaFalsos falsos;
        InstalaProgramas();
        Menu menu;
        QCOMPARE(menu.ultimoNumero(), 0);
        QCOMPARE(menu.descricaoMostrada(), QString("Escolha o desenho, e leia descrição aqui sobre o módulo"));
        menu.LimpaBotao(3);
        menu.LimpaBotao(3);
        QCOMPARE(falsos.sons.tocados.size(), 1); // the same picture again plays nothing
        QVERIFY(falsos.sons.tocados[0].endsWith(QStringLiteral("Sons/mousemov.wav")));
        menu.Passou(3); // its highlighted picture: same number, nothing
        QCOMPARE(falsos.sons.tocados.size(), 1);
        menu.Passou(BotaoSair); // a text button: sound, highlight kept
        QCOMPARE(falsos.sons.tocados.size(), 2);
        QVERIFY(menu.realceVisivel(3));
        // The highlight of 3 survived the text button and goes only now, when another picture
        // takes over: at most one entry is highlighted.
        menu.LimpaBotao(4);
        QCOMPARE(falsos.sons.tocados.size(), 3);
        QVERIFY(!menu.realceVisivel(3));
        QVERIFY(menu.realceVisivel(4));

        // Moving over the background clears the highlight and forgets the last number.
        QMouseEvent mover(QEvent::MouseMove, QPointF(300, 380), menu.mapToGlobal(QPointF(300, 380)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once, so the state can be read on the next line. The
        // point (300, 380) has to be free background; a layout change that puts a widget there
        // would break what this part tests.
        QApplication::sendEvent(&menu, &mover);
        QVERIFY(!menu.realceVisivel(4));
        // The number is -1 after the background but 0 in a new window. Neither is the number of a
        // picture, so the next picture counts as new in both cases.
        QCOMPARE(menu.ultimoNumero(), -1);
        QCOMPARE(menu.descricaoMostrada(), QString("Escolha o desenho, e leia descrição aqui sobre o módulo"));
        menu.LimpaBotao(4); // the same picture as before the background: it counts again
        QCOMPARE(falsos.sons.tocados.size(), 4);
    }

    // The window is really shown, because the test asks which pictures are visible and sends mouse
    // events to them. Visibility and label position are read after each step, since pressing and
    // releasing both change them.
    void pressionarESoltar() {
        comum::teste::InstalaFalsos falsos;
        InstalaProgramas();
        Menu menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Taken at rest, before the press, as the reference for the shift.
        const QPoint rotulo = menu.posicaoRotulo(5);

        // Pressed on the highlighted picture, released over the background: still starts it.
        menu.LimpaBotao(5);
        QTest::mousePress(menu.imagemRealce(5), Qt::LeftButton, {}, QPoint(10, 10));
        // While the button is down the plain picture replaces the highlighted one and the label
        // moves by 2 pixels each way, which gives the pressed look. The release must undo both.
        QVERIFY(!menu.realceVisivel(5));
        QVERIFY(menu.imagemSimplesVisivel(5));
        QCOMPARE(menu.posicaoRotulo(5), rotulo + QPoint(2, 2));
        // Sent to the window and not to the picture: the window has to remember which entry was
        // pressed, since the position of the release does not tell.
        QTest::mouseRelease(&menu, Qt::LeftButton, {}, QPoint(300, 380));
        QCOMPARE(menu.posicaoRotulo(5), rotulo);
        QVERIFY(menu.realceVisivel(5));
        QCOMPARE(falsos.programas.iniciados.size(), 1);
        QCOMPARE(falsos.programas.iniciados[0].first, NaPastaPrograma(QStringLiteral("Quiroza")));
        QCOMPARE(falsos.sons.tocados.filter(QStringLiteral("mousecli")).size(), 1);

        // Pressed and released on the plain picture: a click follows, with its second sound.
        menu.Desliga();
        QTest::mousePress(menu.imagemSimples(8), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(menu.imagemSimples(8), Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(falsos.programas.iniciados.size(), 2);
        QCOMPARE(falsos.programas.iniciados[1].first, NaPastaPrograma(QStringLiteral("Tesmira")));
        // The total over both parts: one click sound from the first press, then two more here, one
        // for the press and one for the click that follows the release.
        QCOMPARE(falsos.sons.tocados.filter(QStringLiteral("mousecli")).size(), 3);
        QVERIFY(menu.realceVisivel(8));
        QVERIFY(!menu.imagemSimplesVisivel(8));

        // The pointer jumps straight to the next picture, crossing no background: the clicked
        // entry must not be left without any picture.
        menu.LimpaBotao(9);
        QVERIFY(menu.imagemSimplesVisivel(8));
        QVERIFY(!menu.realceVisivel(8));
        QVERIFY(menu.realceVisivel(9));
    }

    // For F1 the answer 0 is put in the queue but not asked for, since that key opens the help
    // without a question.
    void teclas_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<int>("ajudas");
        QTest::newRow("Esc, Yes") << int(Qt::Key_Escape) << int(comum::vb::Yes) << true << 0;
        QTest::newRow("Esc, No") << int(Qt::Key_Escape) << int(comum::vb::No) << false << 0;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << false << 1;
    }

    void teclas() {
        QFETCH(int, tecla);
        QFETCH(int, resposta);
        QFETCH(int, ajudas);
        comum::teste::InstalaFalsos falsos;
        InstalaProgramas();
        // The answer must be waiting before the key is sent: the question is asked and answered
        // while keyClick runs.
        falsos.mensagens.respostas.enqueue(resposta);
        Menu menu;
        QSignalSpy fechou(&menu, &Menu::fechado);
        QTest::keyClick(&menu, Qt::Key(tecla));
        // The comparison turns the count into the bool of the column; a second fechado would also
        // fail the Yes row.
        QTEST(fechou.count() == 1, "fecha");
        QCOMPARE(falsos.sons.tocados.size(), 1);
        QVERIFY(falsos.sons.tocados[0].endsWith(QStringLiteral("mousecli.wav")));
        QCOMPARE(falsos.ajuda.abertas.size(), ajudas);
        if (ajudas) {
            QVERIFY(falsos.ajuda.abertas[0].first.endsWith(QStringLiteral("Ajuda/Menu.chm")));
            QCOMPARE(falsos.ajuda.abertas[0].second, 0);
        } else {
            // Both Esc rows get here. The question is the same whether the answer closes the
            // window or not.
            QCOMPARE(falsos.mensagens.ultima().texto, QString("Você quer mesmo sair Sistema?"));
            QCOMPARE(falsos.mensagens.ultima().titulo, QString("Finalizando"));
            QCOMPARE(falsos.mensagens.ultima().estilo, int(comum::vb::Question | comum::vb::YesNo));
        }
    }

    void botoesDeTexto() {
        comum::teste::InstalaFalsos falsos;
        Menu menu;
        QSignalSpy fechou(&menu, &Menu::fechado);
        QTest::mouseClick(menu.botao(BotaoAjuda), Qt::LeftButton);
        QCOMPARE(falsos.ajuda.abertas.size(), 1);
        QCOMPARE(falsos.ajuda.abertas[0].second, 0);
        // Released outside its area: no click.
        QTest::mousePress(menu.botao(BotaoSair), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(menu.botao(BotaoSair), Qt::LeftButton, {}, QPoint(200, 5));
        QCOMPARE(fechou.count(), 0);
        // The press that was abandoned must leave nothing behind: one full click afterwards emits
        // fechado once, not twice.
        QTest::mouseClick(menu.botao(BotaoSair), Qt::LeftButton);
        QCOMPARE(fechou.count(), 1);
        QCOMPARE(falsos.mensagens.mostradas.size(), 0); // closes without asking
    }

    // The first row has the locator installed as well, to show that it is not started when
    // Caminho.dad is there. With neither file the user gets a message, and in both rows without
    // Caminho.dad no window is made.
    void inicio_data() {
        QTest::addColumn<bool>("comCaminho");
        QTest::addColumn<bool>("comLocalizar");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<int>("iniciados");
        QTest::addColumn<int>("mensagens");
        QTest::newRow("Caminho.dad present") << true << true << true << 0 << 0;
        QTest::newRow("no Caminho.dad: the locator") << false << true << false << 1 << 0;
        QTest::newRow("no Caminho.dad and no locator") << false << false << false << 0 << 1;
    }

    // IniciaMenu returns null when the launcher should not open, and main() then ends without an
    // event loop. The files have to be written before the call, as it decides from what it finds
    // in the program folder.
    void inicio() {
        QFETCH(bool, comCaminho);
        QFETCH(bool, comLocalizar);
        comum::teste::InstalaFalsos falsos;
        if (comCaminho) CriaArquivo(NaPastaPrograma(QStringLiteral("Caminho.dad")), "/nao/existe/\r\nsegunda\r\n");
        if (comLocalizar) CriaArquivo(NaPastaPrograma(NomeExecutavel(QStringLiteral("Localizar"))));
        auto menu = IniciaMenu();
        QTEST(menu != nullptr, "abre");
        // The casts match the int type of the columns, which QTEST requires.
        QTEST(int(falsos.programas.iniciados.size()), "iniciados");
        QTEST(int(falsos.mensagens.mostradas.size()), "mensagens");
        if (!comCaminho && comLocalizar)
            QCOMPARE(falsos.programas.iniciados[0].first, NaPastaPrograma(QStringLiteral("Localizar")));
        if (comCaminho) {
            // Only the first line, unchanged; an unreachable database leaves the label hidden.
            QCOMPARE(comum::programa().pastaDados, QString("/nao/existe/"));
            QVERIFY(!menu->rotuloMortoVisivel());
        }
    }

    // The field holds -1 for true and 0 for false; a null counts as not loaded, so the label stays
    // hidden.
    void rotuloDoArquivoMorto_data() {
        QTest::addColumn<QVariant>("morto");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("loaded") << QVariant(-1) << true;
        QTest::newRow("not loaded") << QVariant(0) << false;
        QTest::newRow("null") << QVariant() << false;
    }

    // Prepares a real database, then lets IniciaMenu find it through Caminho.dad. This covers the
    // full path from the file with the folder name to the label in the window.
    void rotuloDoArquivoMorto() {
        QFETCH(QVariant, morto);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        {
            // The inner block ends the test's own connection before the launcher opens the same
            // database.
            auto banco = dados.abre();
            banco->executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ?"), {morto});
        }
        CriaArquivo(NaPastaPrograma(QStringLiteral("Caminho.dad")), dados.pasta().toUtf8() + "\r\n");
        auto menu = IniciaMenu();
        QVERIFY(menu);
        QTEST(menu->rotuloMortoVisivel(), "visivel");
        // Read and closed: the file can be replaced at once.
        QVERIFY(QFile::remove(dados.arquivoBanco()));
    }

    // The printer list is emptied before the start, because the warning is given inside
    // IniciaMenu. It is a warning and no more: the window is still returned. The unreachable data
    // folder adds no message of its own, so the count must be exactly 1.
    void avisoSemImpressora() {
        comum::teste::InstalaFalsos falsos;
        CriaArquivo(NaPastaPrograma(QStringLiteral("Caminho.dad")), "/nao/existe/\r\n");
        falsos.impressoras.lista.clear();
        auto menu = IniciaMenu();
        QVERIFY(menu);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        const auto& m = falsos.mensagens.ultima();
        QCOMPARE(m.texto, QString("Não existe nenhuma impressora instalada.\rInstale uma para funcionar corretamente,"
                                  "\rtodos os módulos do sistema Lumetra."));
        QCOMPARE(m.titulo, QString("Não existe impressora instalada."));
        QCOMPARE(m.icone(), int(comum::vb::Exclamation));
    }
};

QTEST_MAIN(TesteMenu)
#include "tst_menu.moc"
