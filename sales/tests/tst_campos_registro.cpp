// The record behind the window's seam: the current row's header shown read-only (Null columns and
// vanished look-ups as empty fields), the codes it keeps, the record tools per mode, list and
// archive, and the record commands, none of which is a stand-in any more.
#include "core/Cursor.h"
#include "core/VendaMesclagem.h"
#include "reports/Documento.h"
#include "reports/ImprimindoPedido.h"
#include "reports/Mesclagem.h"
#include "tst_vendform_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ImpPedido.h"
#include "ui/ListaLinhas.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

using teste::JanelaVendas;

namespace {

// Compared whole with the messages the window showed, so comandosDoRegistro proves something with
// it as long as the text stays exactly this one.
const QString Indisponivel =
    QStringLiteral("O registro de orçamentos e pedidos ainda não está disponível nesta versão.");

// A full quote of Ana and, dated earlier so it is shown first, a quote whose every optional
// column is Null and whose seller and city rows are gone.
void Cabecalhos(comum::BancoDados& b) {
    // Two cities and two sellers are needed because one of each is deleted again below. Together
    // the rows give two quotes and one order, totals that comandosDoRegistro and
    // abandonaVoltaAoRegistro rely on; another document here changes both.
    const qint64 cidade = teste::Cidade(b, QStringLiteral("Campinas"), QStringLiteral("SP"));
    const qint64 sumida = teste::Cidade(b, QStringLiteral("Sumida"), QStringLiteral("MG"));
    const qint64 ana = teste::Pessoa(b, QStringLiteral("Ana d'Ávila \"Obras\""));
    const qint64 vera = teste::Pessoa(b, QStringLiteral("Vera Vendas"), 2);
    const qint64 ex = teste::Pessoa(b, QStringLiteral("Ex Vendedor"), 2);
    // The first flag is what separates quote from order: false here, true for PED0001. The last
    // argument is the seller whose name the combo must show.
    const qint64 cheio = teste::Documento(b, QStringLiteral("ORC0042"), QDate(2009, 3, 2), ana, false, vera);
    // Gives each header field a value of its own, so a column read into the wrong box shows up in
    // the comparison. Perdido is stored as -1 and has to come back as a ticked box.
    b.executa(QStringLiteral("UPDATE Venda SET Encarregado = 'Mestre Zé', Endereco = 'Rua A, 1', Bairro = 'Centro', "
                             "Cidade = ?, Estado = 'SP', TempoEntrega = 15, FoneContato = '(019) 32 3333-4444', "
                             "Historico = 'Lajes e blocos', Perdido = -1, DataValidade = '2009-04-01' "
                             "WHERE Codigo = ?"),
              {cidade, cheio});
    // Inserted after ORC0042 yet expected in first place, so the position checked by the tests
    // cannot come from the order of insertion.
    const qint64 vazio = teste::Documento(b, QStringLiteral("ORC0041"), QDate(2009, 3, 1), ana, false, ex);
    b.executa(QStringLiteral("UPDATE Venda SET NumeroDocumento = NULL, DataValidade = NULL, Cidade = ?, "
                             "TempoEntrega = NULL, Historico = NULL, Endereco = NULL, Estado = NULL, "
                             "FoneContato = NULL WHERE Codigo = ?"),
              {sumida, vazio});
    // Deleted last, once the quote already refers to both rows. Its city and seller codes
    // therefore stay filled and point at nothing, which is a different case from the Null columns
    // set above.
    b.executa(QStringLiteral("DELETE FROM Cidades WHERE Codigo = ?"), {sumida});
    b.executa(QStringLiteral("DELETE FROM Clientes WHERE Codigo = ?"), {ex});
    // The single order. It must stay out of the browsed quotes, where the status reads "2/2" and
    // not "3/3", and it is the one row with Venda <> 0 that comandosDoRegistro counts.
    teste::Documento(b, QStringLiteral("PED0001"), QDate(2009, 3, 5), ana, true, vera);
}

} // namespace

// Each test opens its own JanelaVendas on a database filled by Cabecalhos, sometimes with a
// further update, and then reads the widgets back. The window starts on the first quote, ORC0041,
// so tests that need the full record call Movimento_Click(4) first. Functions ending in _data
// supply the rows for the test of the same name. The editing flag is read through
// comum::programa(), outside the window, while messages, menu state and status text are read
// through the JanelaVendas helper.
class TstCamposRegistro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the first test, so windows are created with the Brazilian locale as the default.
    // The decimal comma expected in "0,00" belongs to that locale, whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void cabecalho_data() {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QStringList>("campos"); // TextoC 0, 2, 9, 4, 8, 5, 6, 7, vendedor, validade
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("perdido");
        // A Null number still shows the mask: three blanks for the series, the dash, four blanks
        // for the digits. The expected text is therefore eight characters long and not empty.
        QTest::newRow("Null columns and vanished look-ups")
            << 1 << QStringList{"01-03-2009", "Ana d'Ávila \"Obras\"", "", "", "", "", "", "", "", ""} << "   -    "
            << "" << false;
        // Dates are stored year first and shown day first: 2009-04-01 becomes 01-04-2009. The
        // delivery time 15 is compared as text like the other boxes.
        QTest::newRow("every field") << 2 << QStringList{"02-03-2009",  "Ana d'Ávila \"Obras\"",
                                                         "Mestre Zé",   "Rua A, 1",
                                                         "15",          "Centro",
                                                         "Campinas",    "SP",
                                                         "Vera Vendas", "01-04-2009"}
                                     << "ORC-0042"
                                     << "Lajes e blocos" << true;
    }
    void cabecalho() {
        QFETCH(int, posicao);
        QFETCH(QStringList, campos);
        QFETCH(QString, numero);
        QFETCH(QString, descricao);
        QFETCH(bool, perdido);
        JanelaVendas j(Cabecalhos);
        vendas::VendForm& v = *j.janela;
        // The window is already on the first quote when it opens, so position 1 needs no move.
        // With two quotes, index 4 ends on the second.
        if (posicao == 2) v.Movimento_Click(4);
        QStringList lidos;
        // The indices are out of numerical order on purpose: they must run in the same sequence as
        // the campos column, with seller and validity appended after them.
        for (int i : {0, 2, 9, 4, 8, 5, 6, 7})
            lidos << v.TextoC(i)->Texto();
        lidos << v.ComboVendedor()->Texto() << v.DataValidade()->Texto();
        QCOMPARE(lidos, campos);
        // The seven stored characters on the mask, the dash between series and digits.
        QCOMPARE(v.NumeroDocumento()->Texto(), numero);
        QCOMPARE(v.Descricao()->toPlainText(), descricao);
        QCOMPARE(v.OrcPerdido()->isChecked(), perdido);
        // This box holds the contact telephone, as foneGuardado shows, and not a date. It is Null
        // in the first record and filled in the second.
        QCOMPARE(v.TextoData()->EstaVazio(), posicao == 1);
        // The code the window keeps must be that of the row under the cursor, otherwise a later
        // command would act on another record than the one displayed. As quotes are being browsed,
        // the last quote seen has to follow it.
        QCOMPARE(v.CodigoAtual, v.DadosRezove().inteiro(QStringLiteral("Venda.Codigo")));
        QCOMPARE(v.CodigoOrcamentoVisto, v.CodigoAtual);
        QCOMPARE(v.ClienteAtual, QStringLiteral("Ana d'Ávila \"Obras\""));
        // A deleted seller or city is an ordinary case for the display: it leaves the field blank
        // and does not raise a message.
        QVERIFY(j.mensagens().isEmpty());
        // Read-only while viewing.
        QVERIFY(v.TextoC(4)->Travada());
        // isHidden() reports an explicit hide of the widget itself, so the answer does not depend
        // on whether its parents are on screen, as isVisible() would.
        QVERIFY(v.ComboCli()->isHidden());
    }

    // A stored contact telephone reaches the screen, the merged document ("Telefone Obra") and the
    // printed form ("Fone") as stored, whatever its layout: the mask never moves its characters.
    void foneGuardado_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("fits the mask") << "(019) 32 3333-4444"
                                       << "(019) 32 3333-4444";
        QTest::newRow("people registry's older layout") << "(81) 9233-2791"
                                                        << "(81) 9233-2791";
        // The mask holds thirteen digits counting its fixed 0, as in "(019) 32 3333-4444". These
        // are fifteen, and the last two must be neither cut off nor pushed into other positions.
        QTest::newRow("too many digits") << "019323333444455"
                                         << "019323333444455";
        QTest::newRow("too few digits") << "(81) 92"
                                        << "(81) 92";
        QTest::newRow("letters") << "(019) ab 3333-4444"
                                 << "(019) ab 3333-4444";
        // The one row where the two columns differ: with nothing stored, the screen shows the bare
        // mask, its fixed 0 and underscores for the open places.
        QTest::newRow("empty") << ""
                               << "(0__) __ ____-____";
    }
    void foneGuardado() {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        // Runs Cabecalhos first and then overwrites the telephone, so the rest of the record stays
        // the known one. The empty case is written as Null, not as an empty string. Capturing by
        // value keeps the text valid however long the function is held.
        JanelaVendas j([guardado](comum::BancoDados& b) {
            Cabecalhos(b);
            b.executa(QStringLiteral("UPDATE Venda SET FoneContato = ? WHERE NumeroDocumento = 'ORC0042'"),
                      {guardado.isEmpty() ? QVariant() : QVariant(guardado)});
        });
        vendas::VendForm& v = *j.janela;
        v.Movimento_Click(4);
        // Makes sure the record on screen is the one whose telephone was changed; on ORC0041 the
        // comparisons below would test a Null column.
        QCOMPARE(v.NumeroDocumento()->Texto(), QStringLiteral("ORC-0042"));
        QCOMPARE(v.TextoData()->Texto(), mostrado);
        QCOMPARE(v.VendaNaTela().FoneContato, mostrado);

        QTextDocument documento;
        documento.setPlainText(QStringLiteral("Fone: [Telefone Obra]"));
        // Follows the same value into the merged text. In the empty row the expected result
        // carries the bare mask too, "Fone: (0__) __ ____-____", unlike the printed form below.
        vendas::Mesclando(documento, v.VendaNaTela(), j.banco, {});
        QCOMPARE(documento.toPlainText(), QStringLiteral("Fone: ") + mostrado);

        vendas::DadosFormulario d;
        // The printed form is built from the window's fields and not from the table, so in the
        // empty row it receives the bare mask as its telephone and has to recognise that as no
        // number.
        d.venda = vendas::VendaDoFormulario(v);
        QCOMPARE(d.venda.FoneContato, mostrado);
        const QStringList textos = vendas::ImprimindoPedido(d).textos(0);
        // An empty telephone prints nothing; any other prints as stored.
        QCOMPARE(textos.contains(guardado), !guardado.isEmpty());
        // An underscore in any text would be an open place of the mask that reached the paper.
        // None of the stored samples contains one, so the check holds for all rows.
        for (const QString& t : textos)
            QVERIFY2(!t.contains(QLatin1Char('_')), qPrintable(t));
        QVERIFY(j.mensagens().isEmpty());
    }

    // The value fields follow their format "###,###,##0.00;;;0": a zero takes the positive section,
    // "0,00", in every one; "0" is an empty field's.
    void valoresZero() {
        // The columns are set to 0 and not to Null, because a stored zero and a missing value must
        // look different on screen: "0,00" against "0".
        JanelaVendas j([](comum::BancoDados& b) {
            Cabecalhos(b);
            b.executa(QStringLiteral("UPDATE Venda SET ValorTotal = 0, Acrescimo = 0, Desconto = 0, Frete = 0 "
                                     "WHERE NumeroDocumento = 'ORC0042'"));
        });
        vendas::VendForm& v = *j.janela;
        v.Movimento_Click(4);
        QCOMPARE(v.NumeroDocumento()->Texto(), QStringLiteral("ORC-0042"));
        for (comum::CampoNumero* c : {v.Custo(2), v.Custo(3), v.Acrescimo(), v.Frete(), v.Custo(4)}) {
            // Checked before the text, and with the field's name as the failure message, since the
            // loop would otherwise not tell which of the five boxes failed.
            QVERIFY2(c->EhNumero(), qPrintable(c->objectName()));
            QCOMPARE(c->Texto(), QStringLiteral("0,00"));
        }
    }

    // The display empties the inner lists of the previous record.
    void listasEsvaziadas() {
        // The rows are put straight into the list widgets, so both lists have something to lose.
        // Moving to the other quote must leave them at zero rows; leftovers would appear as
        // payments or items of the wrong record.
        JanelaVendas j(Cabecalhos);
        j.janela->Lista()->InsertRow(QStringLiteral("01-01-2009\t\t\t\t\t10"));
        j.janela->ListaProd()->InsertRow(QStringLiteral("Bloco\tun\t1"));
        j.janela->Movimento_Click(4);
        QCOMPARE(j.janela->Lista()->ListCount(), 0);
        QCOMPARE(j.janela->ListaProd()->ListCount(), 0);
    }

    // Only the ids named are checked: abertas must be enabled, fechadas disabled. A tool found in
    // neither list, such as ID_Incluir for quotes, is left unasserted in that row.
    void ferramentas_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<bool>("morto");
        QTest::addColumn<QStringList>("abertas");
        QTest::addColumn<QStringList>("fechadas");
        QTest::newRow("quotes") << false << false
                                << QStringList{"ID_Cliente",          "ID_Alterar",      "ID_Excluir",   "ID_Filtrar",
                                               "ID_Transf_em_Pedido", "ID_FazOrcEditor", "ID_FazOrcForm"}
                                << QStringList{"ID_Transf_em_Orcamento", "ID_FazPedEditor", "ID_FazPedForm"};
        // Mirrors the quotes row: conversion now runs the other way and the two document tools
        // change from Orc to Ped, while client, alter, delete and filter stay open.
        QTest::newRow("orders")
            << true << false
            << QStringList{"ID_Cliente",      "ID_Alterar",   "ID_Excluir", "ID_Filtrar", "ID_Transf_em_Orcamento",
                           "ID_FazPedEditor", "ID_FazPedForm"}
            << QStringList{"ID_Transf_em_Pedido", "ID_FazOrcEditor", "ID_FazOrcForm"};
        // With the archive loaded, filtering and producing the quote's documents remain open. The
        // tools for adding, altering, deleting and converting are closed, and so are seller and
        // client.
        QTest::newRow("archive loaded")
            << false << true << QStringList{"ID_Filtrar", "ID_FazOrcEditor", "ID_FazOrcForm"}
            << QStringList{"ID_Incluir",  "ID_Alterar", "ID_Excluir", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento",
                           "ID_Vendedor", "ID_Cliente"};
    }
    void ferramentas() {
        QFETCH(bool, pedido);
        QFETCH(bool, morto);
        QFETCH(QStringList, abertas);
        QFETCH(QStringList, fechadas);
        // The archive flag is part of the filling, so it is already in the database the window
        // works on. DadosEmpresa may or may not have a row at that point: an UPDATE on an empty
        // table would change nothing and leave the flag unset, hence the INSERT.
        JanelaVendas j([morto](comum::BancoDados& b) {
            Cabecalhos(b);
            if (!morto) return;
            if (b.valor(QStringLiteral("SELECT COUNT(*) FROM DadosEmpresa")).toInt() == 0)
                b.executa(QStringLiteral("INSERT INTO DadosEmpresa (Morto) VALUES (-1)"));
            else
                b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = -1"));
        });
        if (pedido) QVERIFY(j.clica("ID_Pedidos"));
        // Moves keep them so.
        j.janela->Movimento_Click(5);
        for (const QString& id : abertas)
            QVERIFY2(j.menu().Habilitada(id), qPrintable(id));
        for (const QString& id : fechadas)
            QVERIFY2(!j.menu().Habilitada(id), qPrintable(id));
    }

    // No record command is a stand-in any more: new and alter start editing, deletion and
    // conversion answered No change nothing; none writes a row by itself.
    void comandosDoRegistro_data() {
        // The edita column carries the whole expectation: whether the click leaves the program in
        // editing mode.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("edita");
        QTest::newRow("ID_Incluir") << QStringLiteral("ID_Incluir") << true;
        QTest::newRow("ID_Alterar") << QStringLiteral("ID_Alterar") << true;
        QTest::newRow("ID_Excluir") << QStringLiteral("ID_Excluir") << false;
        QTest::newRow("ID_Transf_em_Pedido") << QStringLiteral("ID_Transf_em_Pedido") << false;
    }
    void comandosDoRegistro() {
        QFETCH(QString, id);
        QFETCH(bool, edita);
        JanelaVendas j(Cabecalhos);
        // Read before the click, because afterwards the window may show a different code.
        const qint64 codigo = j.janela->CodigoAtual;
        // The refusals are queued ahead of the click, as the questions come up while the command
        // is running. Three is an upper allowance; the test does not check how many were used.
        for (int i = 0; i < 3; ++i)
            j.falsos.mensagens.respostas.enqueue(comum::vb::No);
        QVERIFY(j.clica(id));
        QVERIFY(!j.mensagens().contains(Indisponivel));
        // Editing has three visible signs that must agree: the program's flag, the navigation
        // hidden and the save tool enabled. If one lagged behind, the user could leave a record
        // half edited.
        QCOMPARE(comum::programa().Editando(), edita);
        QCOMPARE(j.janela->NavegacaoVisivel(), !edita);
        QCOMPARE(j.habilitada("ID_Gravar"), edita);
        // A new document has no row, so no code, until it is saved.
        QCOMPARE(j.janela->CodigoAtual, id == QLatin1String("ID_Incluir") ? 0 : codigo);
        // The total stays at three if nothing was added or removed. It would not reveal a quote
        // turned into an order in place, so the second count checks that there is still one order.
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda")).toInt(), 3);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda WHERE Venda <> 0")).toInt(), 1);
    }

    // Abandoning an edit always brings browsing back on the record shown.
    void abandonaVoltaAoRegistro() {
        JanelaVendas j(Cabecalhos);
        vendas::VendForm& v = *j.janela;
        v.Movimento_Click(4);
        const qint64 codigo = v.CodigoAtual;
        // Editing is started on the record object itself and not through the menu, with the second
        // quote on screen, so that returning to the first one would be noticed.
        j.gravaRegistro()->Edita(false);
        // The qualified name calls RegistroVenda's own Gravando even if the object in the window
        // overrides it. The argument 1 takes the abandoning path here.
        v.registro()->vendas::RegistroVenda::Gravando(1);
        QVERIFY(!comum::programa().Editando());
        QVERIFY(v.NavegacaoVisivel());
        QVERIFY(j.habilitada("ID_Pedidos"));
        QVERIFY(!j.habilitada("ID_Gravar"));
        QCOMPARE(v.CodigoAtual, codigo);
        // Two of two: the position is kept and the order is not counted among the quotes.
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/2"));
    }

    void foiQuitado_data() {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<bool>("quitado");
        // With no instalment at all the document does not count as paid, although no unpaid line
        // exists.
        QTest::newRow("no line") << QStringList{} << false;
        QTest::newRow("all paid") << QStringList{"01-01-2009\t02-01-2009\t\t\t\t10", "01-02-2009\t01-02-2009\t\t\t\t10"}
                                  << true;
        // Differs from the paid case just in the second column of the second line, which is blank.
        // One such line is enough to make the answer false.
        QTest::newRow("one unpaid") << QStringList{"01-01-2009\t02-01-2009\t\t\t\t10", "01-02-2009\t\t\t\t\t10"}
                                    << false;
    }
    void foiQuitado() {
        QFETCH(QStringList, linhas);
        QFETCH(bool, quitado);
        JanelaVendas j(Cabecalhos);
        for (const QString& l : linhas)
            j.janela->Lista()->InsertRow(l);
        // The lines were added to the list on screen and not to the database, so the answer comes
        // from what the window shows.
        QCOMPARE(j.janela->registro()->FoiQuitado(), quitado);
    }

    void habilitaProdEPagto() {
        JanelaVendas j(Cabecalhos);
        vendas::VendForm& v = *j.janela;
        vendas::RegistroVenda& r = *v.registro();
        // Opening the item fields gives the first two buttons a second role, save and cancel, and
        // hides the third. Closing must restore both captions and the third button, which is why
        // each state is checked in full.
        r.HabilitaProd(true);
        QVERIFY(v.Combo(2)->isEnabled());
        QCOMPARE(v.BotaoProd(0)->text(), QStringLiteral("Gravar Item"));
        QCOMPARE(v.BotaoProd(1)->text(), QStringLiteral("Cancelar"));
        QVERIFY(v.BotaoProd(2)->isHidden());
        r.HabilitaProd(false);
        QVERIFY(!v.Combo(2)->isEnabled());
        QCOMPARE(v.BotaoProd(0)->text(), QStringLiteral("Novo Item"));
        QCOMPARE(v.BotaoProd(1)->text(), QStringLiteral("Alterar Item"));
        QVERIFY(!v.BotaoProd(2)->isHidden());
        // The payment fields follow the same pattern with their own buttons. In addition the box
        // style changes: a date box while open, a plain one when closed.
        r.HabilitaPagto(true);
        QVERIFY(v.VrPagto()->isEnabled());
        QCOMPARE(v.TextoV(0)->estilo(), comum::CaixaEntrada::Data);
        QCOMPARE(v.BotaoLista(0)->text(), QStringLiteral("Gravar Lancto"));
        QVERIFY(v.BotaoLista(2)->isHidden());
        r.HabilitaPagto(false);
        QVERIFY(!v.ComboBanco()->isEnabled());
        QCOMPARE(v.TextoV(1)->estilo(), comum::CaixaEntrada::Simples);
        QCOMPARE(v.BotaoLista(1)->text(), QStringLiteral("Alterar Lancto"));
        QVERIFY(!v.BotaoLista(2)->isHidden());
    }
};

// Creates the application object that widgets need before any test runs. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstCamposRegistro)
#include "tst_campos_registro.moc"
