// The registry window driven through its command IDs and keys: insert, save, alter, search,
// report and delete, the refusals and questions on the way, and the window's own rules.
#include "JanelaTeste.h"
#include "core/AbrindoSite.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include <QCheckBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

using teste::Janela;

namespace {

// Delivers a synthetic FocusOut straight to the widget, so the window's reaction to leaving a
// field runs without real focus or an active window. sendEvent returns after the event was
// handled, so the checks on the next line already see the result.
void SaiDe(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name. The tests that need a window build their own Janela, whose
// lambda fills the database before the window reads it. Edit state sits in comum::programa(),
// outside the window, so an edit left open would outlive the step that began it.
class TstJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. A default locale reaches just the QLocale objects made after it
    // is set, so it has to come before any window is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // One long scenario in which the steps depend on each other: the person inserted first is the
    // one later altered, found, printed and deleted. Moving or removing a step changes the
    // counters and names expected further down.
    void incluirGravarProcurarImprimir() {
        Janela j([](comum::BancoDados& b) {
            b.executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'Curitiba', 'PR')");
            teste::Pessoas(b, 0, {"Bruno"});
            // The sale points at customer code 1, which is Bruno, the first person inserted. This
            // row is what makes his deletion refused near the end.
            b.executa("INSERT INTO Venda (CodigoCliente, Venda) VALUES (1, 0)");
        });
        pessoas::Clientes& w = *j.janela;
        QCOMPARE(w.windowTitle(), QStringLiteral("Duvavoza de Clientes"));

        j.clica("ID_Incluir");
        QVERIFY(comum::programa().EstaInserindo);
        // During an insertion the name is typed in Combo(0), which takes the place of the plain
        // field Texto(0).
        QVERIFY(!w.Combo(0)->isHidden() && w.Texto(0)->isHidden());
        QVERIFY(w.Menu()->Habilitada("ID_Gravar") && !w.Menu()->Habilitada("ID_Editar"));
        // The counter already includes the unsaved record: one stored person plus the new one
        // gives 2/2.
        QCOMPARE(j.posicao(), QStringLiteral("Registro 2/2"));
        QCOMPARE(w.Status()->texto(1), QStringLiteral("Inserindo novo registro"));
        // A new record starts as a natural person, so the caption reads CNPF and the mask has 11
        // digits; the company mask in mostra_data has 14.
        QVERIFY(w.PessoaFisica()->isChecked());
        QCOMPARE(w.RotuloCNPJ()->text(), QStringLiteral("CNPF"));
        QCOMPARE(w.Text(2)->Mascara(), QStringLiteral("999.999.999-99"));

        // Real key presses go to the combo's inner editor, so its handling of typed text takes
        // part. The apostrophes here and in the address would break an SQL statement built by
        // plain concatenation.
        QTest::keyClicks(w.Combo(0)->editor(), "Ana D'Avila");
        QTest::keyClicks(w.Combo(1)->editor(), "Construtora");
        w.Text(4)->DefineTexto("413333334444");
        w.Pasta()->setCurrentIndex(1);
        // Typed while the other address is still empty, so leaving the field copies it there. The
        // check that follows depends on that FocusOut, not on the typing.
        QTest::keyClicks(w.TextoC(0), "Rua d'Ouro, 5");
        SaiDe(w.TextoC(0));
        QCOMPARE(w.TextoR(0)->text(), QStringLiteral("Rua d'Ouro, 5"));
        QTest::keyClicks(w.ComboCidC()->editor(), "Curitiba");
        QCOMPARE(w.ComboEstC()->Texto(), QStringLiteral("PR")); // a known city brings its state
        SaiDe(w.ComboCidC()->editor());
        QCOMPARE(w.TextoR(3)->text(), QStringLiteral("Curitiba"));
        j.clica("ID_Gravar");

        QVERIFY(!comum::programa().EstaInserindo);
        // Reads the row back from the database instead of trusting the screen. The join returns a
        // row just when the person's activity code leads to an entry in Atividades, an entry this
        // test never inserts itself, so it covers the look-up as well as the person.
        QSqlQuery q = j.banco.consulta("SELECT C.Tipo, C.Fone, C.CidadeCom, C.EstadoCom, C.EndRes, C.CidadeRes, "
                                       "A.Nome, A.Tipo, C.PessoaFisica FROM Clientes C "
                                       "JOIN Atividades A ON A.Codigo = C.Atividade WHERE C.Nome = ?",
                                       {"Ana D'Avila"});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The number is stored with its mask applied: the twelve digits 413333334444 become (041)
        // 33 3333-4444, with a leading zero in the area code that was not in the input.
        QCOMPARE(q.value(1).toString(), QStringLiteral("(041) 33 3333-4444"));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toString(), QStringLiteral("PR"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("Rua d'Ouro, 5"));
        // The city typed for billing was copied to the other address too, and both hold the code
        // of Curitiba, 1, not its name.
        QCOMPARE(q.value(5).toInt(), 1);
        QCOMPARE(q.value(6).toString(), QStringLiteral("Construtora"));
        QCOMPARE(q.value(7).toInt(), 0);
        // A true flag is stored as -1, not 1, and the comparison is exact.
        QCOMPARE(q.value(8).toInt(), -1);
        // Ends the read before the next steps write, so no open result set is left holding
        // resources on this connection.
        q.finish();
        QCOMPARE(j.nome(), QStringLiteral("Ana D'Avila"));
        // After the save the counter follows name order, not insertion order: Ana D'Avila sorts
        // before Bruno, so the new record is 1 of 2.
        QCOMPARE(j.posicao(), QStringLiteral("Registro 1/2"));
        QCOMPARE(w.Situacao()->text(), QStringLiteral("Pessoa Física sem restrição"));
        QVERIFY(w.Menu()->BarraVisivel("Barra1") && !w.Menu()->BarraVisivel("Barra2"));

        // A blank name: No cancels and shows the person current before.
        j.clica("ID_Incluir");
        // Answers are queued before the click, because the message is shown and answered while the
        // command is still running.
        j.falsos.mensagens.respostas << comum::vb::No;
        j.clica("ID_Gravar");
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Cliente em Branco"));
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Nome do Cliente em Branco.\r\rVai digitar o nome do Cliente?"));
        QVERIFY(!comum::programa().EstaInserindo);
        QCOMPARE(j.nome(), QStringLiteral("Ana D'Avila"));

        // A name of the same kind: Yes keeps the insertion open.
        j.clica("ID_Incluir");
        // The lower-case spelling is deliberate in effect: the stored name is Bruno, so the
        // message appears just if the comparison ignores case.
        QTest::keyClicks(w.Combo(0)->editor(), "bruno");
        j.falsos.mensagens.respostas << comum::vb::Yes;
        j.clica("ID_Gravar");
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nome Existente"));
        QVERIFY(comum::programa().EstaInserindo);
        j.clica("ID_Cancelar");
        QVERIFY(!comum::programa().EstaInserindo);
        // Still two people: neither the blank insertion nor the one with the repeated name left a
        // row behind.
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Clientes").toInt(), 2);

        // Alter: the lists take the values shown; the name stays as it was.
        j.clica("ID_Alterar");
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(w.Combo(1)->Texto(), QStringLiteral("Construtora"));
        QCOMPARE(w.ComboCidC()->Texto(), QStringLiteral("Curitiba"));
        QVERIFY(w.Texto(0)->isReadOnly());
        w.TextoC(5)->setText("Carla");
        w.Restricao()->setChecked(true);
        j.clica("ID_Gravar");
        QCOMPARE(j.banco.valor("SELECT ContatoCom FROM Clientes WHERE Nome = ?", {"Ana D'Avila"}).toString(),
                 QStringLiteral("Carla"));
        // The line was "sem restrição" after the insertion, so this shows that the saved check box
        // reaches the text on display, not just the table.
        QCOMPARE(w.Situacao()->text(), QStringLiteral("Pessoa Física com restrição"));

        // Search by city, then the marked-only list and the full list.
        teste::Procura({{6, 4, "curitiba"}});
        // The criteria are handed over beforehand because the search takes its input during this
        // command. The lower-case city also has to match Curitiba.
        j.clica("ID_Filtrar");
        QCOMPARE(w.Achados, 1);
        QVERIFY(w.ModoFiltro());
        QList<QStringList> paginas;
        QString titulo;
        // Set up before the command that prints, since the report is read while that command runs.
        // Both variables are filled through their pointers and so must outlive the click.
        teste::LeRelatorio(&paginas, &titulo);
        j.clica("ID_Filtrada");
        // Asking for the report ends filter mode but not the marks: the list printed afterwards
        // still holds just the person found.
        QVERIFY(!w.ModoFiltro());
        QCOMPARE(titulo, QStringLiteral("Relação de Clientes Marcados"));
        QVERIFY(!paginas.isEmpty());
        QVERIFY(paginas[0].contains("Ana D'Avila") && !paginas[0].contains("Bruno"));
        // The flag has to be down again once the report is done; the next report, of all people,
        // relies on it not carrying over.
        QVERIFY(!w.RelatorioMarcados);
        // Emptied so the checks below cannot pass on pages left from the first report.
        paginas.clear();
        teste::LeRelatorio(&paginas, &titulo);
        j.clica("ID_RelacaoNome");
        QCOMPARE(titulo, QStringLiteral("Relação de Clientes"));
        QVERIFY(paginas[0].contains("Ana D'Avila") && paginas[0].contains("Bruno"));

        // Bruno is on a sale: refused. Ana goes after the question.
        w.Movimento(5)->click();
        QCOMPARE(j.nome(), QStringLiteral("Bruno"));
        j.clica("ID_Excluir");
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Este cliente não pode ser excluido!\rEstá em uso no cadastro de vendas."));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Não pode excluir cliente"));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        w.Movimento(0)->click();
        j.clica("ID_Excluir");
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Apaga este Registro?"));
        // One person is left, which also proves that the refused deletion of Bruno removed
        // nothing. Ana was record 1 of 2, so Bruno moves up to 1/1.
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Clientes").toInt(), 1);
        QCOMPARE(j.nome(), QStringLiteral("Bruno"));
        QCOMPARE(j.posicao(), QStringLiteral("Registro 1/1"));
    }

    // How a person is shown: situation, captions and mask by person/company; missing look-ups empty.
    void mostra_data() {
        QTest::addColumn<int>("fisica");
        QTest::addColumn<int>("restricao");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("ie");
        QTest::addColumn<QString>("mascara");
        // The two rows cross the flags, company with restriction and person without, so a mix-up
        // between the two columns shows in the situation text. Yes is -1 and no is 0, as stored.
        QTest::newRow("company with restriction") << 0 << -1 << "Pessoa Jurídica com restrição"
                                                  << "CNPJ"
                                                  << "Inscr.Est."
                                                  << "99.999.999/9999-99";
        QTest::newRow("person without restriction") << -1 << 0 << "Pessoa Física sem restrição"
                                                    << "CNPF"
                                                    << "R.G."
                                                    << "999.999.999-99";
    }
    void mostra() {
        QFETCH(int, fisica);
        QFETCH(int, restricao);
        QFETCH(QString, situacao);
        QFETCH(QString, cnpj);
        QFETCH(QString, ie);
        QFETCH(QString, mascara);
        Janela j([&](comum::BancoDados& b) {
            // Codes 77 and 88 have no row in their tables and CidadeRes is NULL, so the empty
            // fields checked below cover both a code that leads nowhere and no code at all.
            b.executa("INSERT INTO Clientes (Tipo, Nome, PessoaFisica, Restricao, Atividade, CidadeCom, CidadeRes) "
                      "VALUES (0, 'Ana', ?, ?, 77, 88, NULL)",
                      {fisica, restricao});
        });
        QCOMPARE(j.janela->Situacao()->text(), situacao);
        QCOMPARE(j.janela->RotuloCNPJ()->text(), cnpj);
        QCOMPARE(j.janela->RotuloIE()->text(), ie);
        QCOMPARE(j.janela->Text(2)->Mascara(), mascara);
        QVERIFY(j.janela->Texto(1)->text().isEmpty());
        QVERIFY(j.janela->TextoC(3)->text().isEmpty());
        QVERIFY(j.janela->TextoR(3)->text().isEmpty());
        // Altering without touching the checks keeps them.
        j.clica("ID_Alterar");
        QCOMPARE(j.janela->Restricao()->isChecked(), restricao != 0);
        j.clica("ID_Gravar");
        // Compares with the exact number inserted: a save that turned a ticked box into 1 instead
        // of -1 would fail here.
        QCOMPARE(j.banco.valor("SELECT Restricao FROM Clientes").toInt(), restricao);
        QCOMPARE(j.banco.valor("SELECT PessoaFisica FROM Clientes").toInt(), fisica);
    }

    // Leaving a billing field fills the other address only where it is empty.
    void copiaEndereco() {
        // Just the street of the other address is filled beforehand, so one save of steps covers
        // both outcomes: the street must stay, while district and postcode must be copied.
        Janela j([](comum::BancoDados& b) {
            b.executa("INSERT INTO Clientes (Tipo, Nome, EndRes) VALUES (0, 'Ana', 'Rua Outra')");
        });
        pessoas::Clientes& w = *j.janela;
        j.clica("ID_Alterar");
        // setText changes the field without any focus moving, so nothing is copied until SaiDe is
        // called for the field.
        w.TextoC(0)->setText("Rua Nova");
        w.TextoC(1)->setText("Centro");
        w.CepC()->DefineTexto("80000000");
        for (QWidget* c : {static_cast<QWidget*>(w.TextoC(0)), static_cast<QWidget*>(w.TextoC(1))})
            SaiDe(c);
        SaiDe(w.CepC());
        QCOMPARE(w.TextoR(0)->text(), QStringLiteral("Rua Outra"));
        QCOMPARE(w.TextoR(1)->text(), QStringLiteral("Centro"));
        // The copy carries the masked form: 80000000 arrives as 80.000-000.
        QCOMPARE(w.CepR()->Texto(), QStringLiteral("80.000-000"));
    }

    // A copied state follows the billing state's last pick, and a city's row, shared by everyone
    // living there, takes only a state chosen for it: not one shown from the record (a person saved
    // with another state than their city's), nor one copied from the billing address.
    void estadoDasCidades() {
        // The person's states differ from those of the cities on purpose in effect: PA against PE
        // for Recife, BA against PE for Olinda. If the save wrote a shown state to the city row,
        // estadoDe would reveal it.
        Janela j([](comum::BancoDados& b) {
            b.executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (811, 'Recife', 'PE'), (812, 'Olinda', 'PE')");
            b.executa("INSERT INTO Clientes (Tipo, Nome, CidadeCom, EstadoCom, CidadeRes, EstadoRes) "
                      "VALUES (0, 'Edu', 811, 'PA', 812, 'BA')");
        });
        pessoas::Clientes& w = *j.janela;
        // Asks the database on each call, so it reports what was stored, whatever the window's
        // lists show.
        const auto estadoDe = [&](int cidade) {
            return j.banco.valor("SELECT Estado FROM Cidades WHERE Codigo = ?", {cidade}).toString();
        };
        // Selects the state by its place in the list, as a pick would, and then leaves the editor,
        // which is the moment the copy to the other address is checked.
        const auto escolhe = [](comum::CaixaEntrada* c, const QString& uf) {
            c->DefineSelecionado(c->Procura(uf));
            SaiDe(c->editor());
        };

        // another field altered: the cities keep their states
        j.clica("ID_Alterar");
        w.TextoC(5)->setText("Zeca");
        j.clica("ID_Gravar");
        QCOMPARE(estadoDe(811), QStringLiteral("PE"));
        QCOMPARE(estadoDe(812), QStringLiteral("PE"));
        QCOMPARE(j.banco.valor("SELECT EstadoCom || EstadoRes FROM Clientes WHERE Nome = 'Edu'").toString(),
                 QStringLiteral("PEPE")); // altering, each known city shows its own state

        // a new person: the billing state picked PA, corrected to PI; the other address typed Olinda
        j.clica("ID_Incluir");
        QTest::keyClicks(w.Combo(0)->editor(), "Fia");
        w.Pasta()->setCurrentIndex(1);
        w.ComboCidR()->DefineTexto("Olinda");
        // Clears the state after naming Olinda, since a known city brings its own. Left at PE, it
        // would not be empty and the billing state would have no place to be copied to.
        w.ComboEstR()->DefineTexto(QString());
        w.ComboCidC()->DefineTexto("Recife");
        SaiDe(w.ComboCidC()->editor());
        escolhe(w.ComboEstC(), "PA");
        QCOMPARE(w.ComboEstR()->Texto(), QStringLiteral("PA"));
        // The other state is no longer empty at this point, yet it must follow, because the PA it
        // holds is itself a copy. A value that did not come from the billing field stays, as
        // copiaEndereco shows for the street.
        escolhe(w.ComboEstC(), "PI");
        QCOMPARE(w.ComboEstR()->Texto(), QStringLiteral("PI"));
        j.clica("ID_Gravar");
        // Four columns joined into one text so that one comparison covers them: PI, PI, 811 and
        // 812 give PIPI811812.
        QCOMPARE(j.banco
                     .valor("SELECT EstadoCom || EstadoRes || CidadeCom || CidadeRes FROM Clientes WHERE Nome = "
                            "'Fia'")
                     .toString(),
                 QStringLiteral("PIPI811812"));
        QCOMPARE(estadoDe(811), QStringLiteral("PI")); // chosen for Recife
        QCOMPARE(estadoDe(812), QStringLiteral("PE")); // only copied for Olinda
    }

    // The name, activity and city lists offer what another program registered since the load,
    // when they open.
    void listasLidasAoAbrir() {
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        pessoas::Clientes& w = *j.janela;
        j.clica(QStringLiteral("ID_Incluir"));
        // A second connection to the same data plays the other program. The rows go in after the
        // window has loaded and the insertion has begun, so the lists cannot know them yet.
        auto outro = j.dados.abre();
        outro->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, 'Bruno', 0)");
        outro->executa("INSERT INTO Atividades (Tipo, Nome) VALUES (0, 'Pedreiro')");
        outro->executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES ('Cidade Nova', 'PE', 0)");
        const QList<QPair<comum::CaixaEntrada*, QString>> casos{{w.Combo(0), "Bruno"},
                                                                {w.Combo(1), "Pedreiro"},
                                                                {w.ComboCidC(), "Cidade Nova"},
                                                                {w.ComboCidR(), "Cidade Nova"}};
        for (const auto& [caixa, nome] : casos) {
            // Procura gives 0 for a name that is not in the list. This first check proves the list
            // is still the old one, without which finding the name after opening would prove
            // nothing.
            QCOMPARE(caixa->Procura(nome), 0);
            // Enabled by hand so that the list can be opened whatever state the insertion left the
            // box in.
            caixa->setEnabled(true);
            caixa->AbreLista();
            QVERIFY2(caixa->Procura(nome) > 0, qPrintable(nome));
            // Closed before the next box is opened, so the four cases do not overlap.
            caixa->FechaLista();
        }
        // Ends the insertion, so the program-wide EstaInserindo does not stay set.
        j.clica(QStringLiteral("ID_Cancelar"));
    }

    // With no rows, Alterar and Excluir are answered by a message titled after the command. An
    // insertion still counts itself, going from 0/0 to 1/1, and cancelling returns to 0/0.
    void semRegistros() {
        Janela j;
        j.clica("ID_Alterar");
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Não tem nenhum registro"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Alterar"));
        j.clica("ID_Excluir");
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Excluir"));
        j.clica("ID_Incluir");
        QCOMPARE(j.posicao(), QStringLiteral("Registro 1/1"));
        QTest::keyClick(j.janela.get(), Qt::Key_Escape); // Esc cancels an edit
        QVERIFY(!comum::programa().EstaInserindo);
        QCOMPARE(j.posicao(), QStringLiteral("Registro 0/0"));
        // Esc while browsing asks, and its default No keeps the window.
        QTest::keyClick(j.janela.get(), Qt::Key_Escape);
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Quer sair do programa?"));
        // An open database is the sign that the window did not close; fecharDuranteEdicao checks
        // the opposite after a Yes.
        QVERIFY(comum::programa().banco);
    }

    // The person is of kind 1, so the kind is switched first. Deleting the sole person of a kind
    // shows a different text from the usual question, with no icon, and leaves an empty record at
    // 0/0.
    void excluiOUltimo() {
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 1, {"Único"}); });
        j.clica("ID_Fornecedor");
        QCOMPARE(j.nome(), QStringLiteral("Único"));
        j.clica("ID_Excluir");
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Excluindo o último Registro"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Excluindo Nome"));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), 0);
        QCOMPARE(j.posicao(), QStringLiteral("Registro 0/0"));
        QVERIFY(j.nome().isEmpty());
    }

    // Closing while a record is typed asks first; No keeps the window and the edit.
    void fecharDuranteEdicao() {
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        j.clica("ID_Alterar");
        // Starting another module means leaving this one, so it passes through the same question
        // as the exit. No answer is queued, and the edit survives.
        j.clica("ID_Modulo3");
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Quer sair do programa?"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Finalizando"));
        QVERIFY(comum::programa().EstaAlterando);
        // The refused exit must also forget the module asked for; otherwise a later plain exit
        // could start it.
        QCOMPARE(comum::programa().ModuloEscolhido, 0);
        QVERIFY(j.falsos.programas.iniciados.isEmpty());
        QVERIFY(comum::programa().banco);
        j.falsos.mensagens.respostas << comum::vb::Yes;
        j.clica("ID_Sair");
        QVERIFY(!comum::programa().banco);
    }

    void arquivoMorto() {
        // The flag is set while the database is being filled, before the window exists, because
        // the title and the disabled commands are checked right after opening.
        Janela j([](comum::BancoDados& b) { b.executa("UPDATE DadosEmpresa SET Morto = -1"); });
        QCOMPARE(j.janela->windowTitle(), QStringLiteral("Duvavoza de Clientes   [Arq. Mortos Carregados]"));
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            QVERIFY(!j.janela->Menu()->Habilitada(id));
    }

    void imagemDoTipo() {
        Janela j;
        // The titles are in click order. Starting from customers, four clicks pass through
        // suppliers, sellers and buyers and come back to customers, so the wrap-around is covered.
        for (const char* titulo : {"Duvavoza de Fornecedores", "Duvavoza de Vendedores", "Duvavoza de Compradores",
                                   "Duvavoza de Clientes"}) {
            // Read again on every pass: each kind has its own picture, and the click must land on
            // the one for the current kind.
            const int antes = j.janela->TipoAtual;
            QTest::mouseClick(j.janela->Imagem(antes), Qt::LeftButton);
            QCOMPARE(j.janela->windowTitle(), QString::fromUtf8(titulo));
        }
        QVERIFY(j.janela->Menu()->Estado("ID_Cliente"));
        // While editing the picture ignores clicks.
        j.clica("ID_Incluir");
        QTest::mouseClick(j.janela->Imagem(0), Qt::LeftButton);
        QCOMPARE(j.janela->TipoAtual, 0);
        // Releasing the pressed kind leaves no kind shown.
        j.clica("ID_Cancelar");
        // The command is a toggle. Customers is already the pressed kind, so this click releases
        // it instead of choosing it.
        j.clica("ID_Cliente");
        QCOMPARE(j.janela->windowTitle(), QStringLiteral("Duvavoza Clientes, Fornecedores e Vendedores"));
        QVERIFY(j.janela->Pasta()->isHidden());
        QVERIFY(!j.janela->Menu()->Habilitada("ID_Incluir"));
    }

    // Another PC changes or deletes the person this window is altering: the save writes nothing,
    // says which, and the window reads the person, its list and its counter again.
    void gravacaoRecusada_data() {
        QTest::addColumn<QString>("outroPc");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QString>("nome");
        QTest::newRow("altered") << "UPDATE Clientes SET URL = 'www.b.pc' WHERE Nome = 'Bia'"
                                 << "Este registro foi alterado em outro computador ou programa.\r"
                                    "As alterações não foram gravadas."
                                 << "Registro 2/3"
                                 << "Bia";
        QTest::newRow("deleted") << "DELETE FROM Clientes WHERE Nome = 'Bia'"
                                 << "Este registro foi excluído em outro computador.\r"
                                    "As alterações não foram gravadas."
                                 << "Registro 2/2"
                                 << "Caio";
    }
    void gravacaoRecusada() {
        QFETCH(QString, outroPc);
        QFETCH(QString, mensagem);
        QFETCH(QString, posicao);
        QFETCH(QString, nome);
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana", "Bia", "Caio"}); });
        j.janela->Movimento_Click(4);
        QCOMPARE(j.posicao(), QStringLiteral("Registro 2/3"));
        j.clica("ID_Alterar");
        j.janela->Texto(6)->setText("bia@a.pc");
        // Has to run after Alterar, which reads the person again, and before Gravar. Any earlier
        // and the change would simply be part of what Alterar loaded, as alterarLeDeNovo shows.
        j.banco.executa(outroPc);
        const int antes = j.falsos.mensagens.mostradas.size();
        j.clica("ID_Gravar");
        // Exactly one message more: the refusal is reported once and no other question comes with
        // it.
        QCOMPARE(j.falsos.mensagens.mostradas.size(), antes + 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto, mensagem);
        QVERIFY(!comum::programa().EstaAlterando);
        QCOMPARE(j.posicao(), posicao);
        QCOMPARE(j.nome(), nome);
        // The address typed before the save must not be on any row, so the refusal wrote nothing,
        // not even the field the other computer left alone.
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Clientes WHERE Email IS NOT NULL").toInt(), 0);
        // Just the altered case still shows Bia, and there the window must display the other
        // computer's value instead of its old one.
        if (nome == "Bia") QCOMPARE(j.janela->Texto(7)->text(), QStringLiteral("www.b.pc"));
    }

    // Alterar starts from the person as stored now: another PC's save is shown and kept.
    void alterarLeDeNovo() {
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        QVERIFY(j.janela->Texto(7)->text().isEmpty());
        // Changes the row behind the window, which has already shown the field empty. Without a
        // new read, Alterar would go on with that old value.
        j.banco.executa("UPDATE Clientes SET URL = 'www.b.pc'");
        j.clica("ID_Alterar");
        QCOMPARE(j.janela->Texto(7)->text(), QStringLiteral("www.b.pc"));
        j.janela->Texto(6)->setText("ana@a.pc");
        j.clica("ID_Gravar");
        QVERIFY(!comum::programa().EstaAlterando);
        // Both values must be present: the one typed here and the one from the other computer,
        // which an outdated copy would have overwritten with an empty field.
        QSqlQuery q = j.banco.consulta("SELECT Email, URL FROM Clientes");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ana@a.pc"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("www.b.pc"));
        // Deleted before Alterar: said so, and the list read again.
        j.banco.executa("DELETE FROM Clientes");
        j.clica("ID_Alterar");
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Registro não encontrado."));
        QVERIFY(!comum::programa().EstaAlterando);
        QCOMPARE(j.posicao(), QStringLiteral("Registro 0/0"));
    }

    void emailESite() {
        Janela j([](comum::BancoDados& b) {
            b.executa("INSERT INTO Clientes (Tipo, Nome, Email, URL) VALUES (0, 'Ana', 'ana@x.com.br', "
                      "'javascript:alert(1).x')");
        });
        QTest::mouseDClick(j.janela->Texto(6), Qt::LeftButton);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Enviar E-mail"));
        // The mail address is opened as a mailto link. The list is compared whole, so a second
        // launch would also fail.
        QCOMPARE(j.falsos.programas.urls, QStringList{"mailto:ana@x.com.br"});
        QTest::mouseDClick(j.janela->Texto(7), Qt::LeftButton);
        // Two messages are expected for the site: first the question, then the refusal. The
        // question is therefore the last but one.
        QCOMPARE(j.falsos.mensagens.mostradas.at(j.falsos.mensagens.mostradas.size() - 2).titulo,
                 QStringLiteral("Ir no Site"));
        QCOMPARE(j.falsos.programas.urls.size(), 1); // refused, with a message
    }

    void enderecoSeguro_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("seguro");
        QTest::newRow("web without scheme") << "www.lumetra.com.br"
                                            << "http://www.lumetra.com.br";
        QTest::newRow("https") << "https://a.com/x?y=1"
                               << "https://a.com/x?y=1";
        QTest::newRow("mail") << "mailto:ana@x.com"
                              << "mailto:ana@x.com";
        QTest::newRow("mail with a body") << "mailto:ana@x.com?body=oi"
                                          << "";
        QTest::newRow("two recipients") << "mailto:a@x.com,b@y.com"
                                        << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("program") << "C:\\Windows\\notepad.exe"
                                 << "";
    }
    // Calls the function directly, so these cases need neither a window nor a database.
    void enderecoSeguro() {
        QFETCH(QString, endereco);
        QFETCH(QString, seguro);
        QCOMPARE(pessoas::EnderecoSeguro(endereco), seguro);
    }

    void ajudaEModos() {
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        j.janela->Pasta()->setCurrentIndex(1);
        j.clica("ID_AjudadoPrograma");
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 3002);
        // Focus and key handling depend on an active window, so it is shown and activated before
        // the field gets the focus and F1 is pressed.
        j.janela->show();
        QApplication::setActiveWindow(j.janela.get());
        j.janela->TextoC(0)->setFocus();
        QTest::keyClick(j.janela->TextoC(0), Qt::Key_F1);
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 3002);
        // What's-this on a field of the third tab opens that tab's topic.
        QHelpEvent oque(QEvent::WhatsThis, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(j.janela->TextoR(0), &oque);
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 3003);
        j.clica("ID_Checarnova");
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 31020);
        QVERIFY(!j.janela->Menu()->Habilitada("ID_Modulo1"));
        j.janela->HabilitaModo("Outro");
        QVERIFY(j.janela->Texto(1)->isReadOnly());
        QVERIFY(!j.janela->Menu()->Habilitada("ID_Gravar"));
        QCOMPARE(j.janela->Menu()->TextoStatus("ID_Filtrada"),
                 QStringLiteral("Relação de nomes com utilizando algum critério de filtro"));
        QCOMPARE(j.janela->Menu()->Acao("ID_Filtrar")->toolTip(), QStringLiteral("Localizar registros"));
        QCOMPARE(j.janela->Status()->texto(4), QStringLiteral("Usuário: "));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include belongs in this file
// because the Q_OBJECT class is defined in a .cpp, not in a header.
QTEST_MAIN(TstJanela)
#include "tst_janela.moc"
