// The merge of a sale into a document: the sale texts it converts, the replacement of every
// occurrence of a placeholder, every field of the six lists on a small fixture, and the six block
// fields (item tables, sale total, instalment lines and table).
#include "core/BancoDados.h"
#include "core/Extenso.h"
#include "core/Pessoa.h"
#include "core/TextosVenda.h"
#include "core/VendaMesclagem.h"
#include "reports/Mesclagem.h"
#include "reports/UnidadesEditor.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "tst_vendform_janela.h"
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::InstalaFalsos;
using comum::teste::PastaDadosTeste;
using namespace vendas;

namespace {

// Runs one INSERT and hands back the code read from the same connection straight afterwards. The
// callers use it as the key for rows that refer to this one, so no other statement may come
// between the two calls.
qint64 Insere(BancoDados& b, const QString& sql, const QVariantList& valores = {}) {
    b.executa(sql, valores);
    return b.ultimoCodigo();
}

// A company, a customer with activity and city, two product lines and a sale on screen.
struct Fixture {
    // The order of these members matters. banco is opened by a call on dados, so dados has to be
    // declared, and therefore built, first. On destruction the order is reversed, so the
    // connection goes before the object it was opened from.
    PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    // cliente is the company with every related row in place. fisica is the individual whose
    // related rows are missing. A test switches between them by assigning one of the codes to
    // venda.CodigoCliente.
    qint64 cliente = 0, fisica = 0;
    VendaMesclagem venda;

    // Rows are inserted from the referred to the referring: activity and city before the customer,
    // lines before products, because each insert needs the code returned by an earlier one. The
    // sale is then filled in memory only and is not written to the database. Several texts carry
    // stray blanks on purpose, so that the expected values prove the trimming.
    Fixture() {
        BancoDados& b = *banco;
        // This is an UPDATE, so it relies on the test database already holding a DadosEmpresa row;
        // without one it would change nothing and the company cases would fail. Fax is set to NULL
        // to give the company one empty field, whose placeholder must survive the merge.
        b.executa(QStringLiteral(
            "UPDATE DadosEmpresa SET Nome = 'Pré-Moldados Sul Ltda', Fantasia = 'PréSul', Endereco = 'Rod. BR 101, km "
            "3', "
            "Bairro = 'Distrito', CEP = '88000-000', Cidade = 'Tubarão', Estado = 'SC', CGC = '12.345.678/0001-90', "
            "IE = '250.111.222', Telefone = '(048) 3622-0000', Fax = NULL, Email = 'vendas@presul.com.br', "
            "DeptoRezove = 'Carla Souza'"));
        // The blanks around the name are deliberate: the merged value is expected to be
        // "Construtora" without them.
        const qint64 atividade =
            Insere(b, QStringLiteral("INSERT INTO Atividades (Tipo, Nome) VALUES (0, ' Construtora ')"));
        const qint64 cidade = Insere(b, QStringLiteral("INSERT INTO Cidades (Nome, Estado) VALUES ('Criciúma', 'SC')"));
        // EndCom is filled with a different street so that a merge reading the commercial address
        // instead of the residential one is caught: "Rua A, 10" is the expected result. Fax is
        // NULL for the same reason as the company's.
        cliente =
            Insere(b,
                   QStringLiteral("INSERT INTO Clientes (Tipo, Nome, Atividade, PessoaFisica, CGC, IE, ContatoRes, "
                                  "EndRes, BairroRes, CepRes, CidadeRes, EstadoRes, Fone, Fax, Email, EndCom) "
                                  "VALUES (0, 'Obras Ávila', ?, 0, '98.765.432/0001-10', '123', 'Rui', "
                                  "'Rua A, 10', 'Centro', '88800-000', ?, 'SC', '3433-1000', NULL, "
                                  "'obras@avila.com', 'Rua Comercial')"),
                   {atividade, cidade});
        // City 999 does not exist and no activity is given, while the state is. The city field is
        // therefore expected to give "-PR" and the activity placeholder to stay. PessoaFisica of
        // -1 is what turns "CNPJ" into "CNPF".
        fisica = Insere(b, QStringLiteral("INSERT INTO Clientes (Tipo, Nome, PessoaFisica, CidadeRes, EstadoRes) "
                                          "VALUES (0, 'João Pessoa', -1, 999, 'PR')"));
        const qint64 vigas = Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Vigas', 0)"));
        const qint64 lajes = Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Lajes', 0)"));
        b.executa(
            QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Peso) VALUES ('Viga V12', ?, 1250.5)"),
            {vigas});
        // The same name in another line, heavier: the line must tell them apart.
        b.executa(QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Peso) VALUES ('Viga V12', ?, 9999)"),
                  {lajes});
        // The NULL weight feeds the weight table, where this product must show an empty unit
        // weight and count as 0 in the total.
        b.executa(QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Peso) VALUES ('Laje L8', ?, NULL)"),
                  {lajes});

        venda.ModoPedido = true;
        venda.CodigoCliente = cliente;
        // Dates are held as the text shown on screen, dd-MM-yyyy, and not as QDate. The merge has
        // to turn "02-03-2009" into "2 de março de 2009".
        venda.DataDocumento = QStringLiteral("02-03-2009");
        venda.Endereco = QStringLiteral(" Av. das Obras, 500 ");
        venda.Bairro = QStringLiteral("Pinheirinho");
        venda.Cidade = QStringLiteral("Criciúma ");
        venda.Estado = QStringLiteral("SC");
        venda.TempoEntrega = QStringLiteral("30");
        venda.Encarregado = QStringLiteral("  Mestre Zé ");
        // This is an input mask nobody filled in. It is not blank text, so the merge is expected
        // to write it out as it stands and not to keep the placeholder.
        venda.FoneContato = QStringLiteral("(0__) __ ____-____");
        // The empty line in the middle must vanish when the description is merged, leaving two
        // paragraphs that each begin with a tab.
        venda.Descricao = QStringLiteral("Galpão\n\nMezanino");
        venda.NumeroDocumento = QStringLiteral("PAB-0013");
        venda.Vendedor = QStringLiteral("Vera ");
        venda.DataValidade = QStringLiteral("31-03-2009");
        venda.LocalEntrega = 1;
        // The amounts agree with each other: 15.000,00 - 100,50 + 0,00 + 350,00 = 15.249,50. They
        // are set by hand and do not follow Itens, so DoisItens, which adds up to 10.500,00,
        // leaves them as they are. Changing one of them means changing TotalVenda and the expected
        // texts too.
        venda.TotalItens = Moeda::deCentavos(1500000);
        venda.Desconto = Moeda::deCentavos(10050);
        venda.Acrescimo = Moeda();
        venda.Frete = Moeda::deCentavos(35000);
        venda.TotalVenda = Moeda::deCentavos(1524950);
    }

    // Takes the unit price in cents and works out the row total itself, dividing by 100 to get
    // back to reais: 12.5 of 4000 cents gives 12.5 * 4000 / 100 = 500,00. Being static, it also
    // serves tests that build their own item list.
    static ItemMesclagem Item(const QString& produto, const QString& unidade, double qde, qint64 precoCent,
                              const QString& linha) {
        return {produto, unidade, qde, Moeda::deCentavos(precoCent), Moeda::deDouble(qde * precoCent / 100.0), linha};
    }

    // Replaces any items already in the sale. One quantity is whole and the other fractional,
    // which shows how each table formats them. The line names must match the Linhas rows, since
    // "Viga V12" exists in two lines and only "Vigas" gives the weight of 1250.5.
    void DoisItens() {
        venda.Itens = {Item(QStringLiteral("Viga V12"), QStringLiteral("pç"), 4, 250000, QStringLiteral("Vigas")),
                       Item(QStringLiteral("Laje L8"), QStringLiteral("m2"), 12.5, 4000, QStringLiteral("Lajes"))};
    }

    // Builds n instalments due on the first of each month from April 2009, each 50 cents above the
    // one before: 1.000,00, 1.000,50, 1.001,00. The differing values let a test notice swapped or
    // repeated rows. The list is cleared first, so a later call replaces the earlier one and 0
    // leaves no instalments.
    void Parcelas(int n) {
        venda.Parcelas.clear();
        for (int i = 0; i < n; ++i)
            venda.Parcelas.append({QDate(2009, 4, 1).addMonths(i).toString(QStringLiteral("dd-MM-yyyy")),
                                   Moeda::deCentavos(100000 + i * 50)});
    }

    // The currency names are read from the test database on each call; the amounts written in
    // words depend on them.
    OpcoesMesclagem Opcoes() { return {comum::LeNomesMoeda(*banco)}; }

    // Merges in place, so the caller keeps the document and can check its formats and layout
    // afterwards. The returned plain text shows paragraph breaks and line separators alike as
    // "\n", so a test that must tell them apart has to look at the blocks.
    QString Mescla(QTextDocument& d) {
        Mesclando(d, venda, *banco, Opcoes());
        return d.toPlainText();
    }
    // For tests that need only the resulting text: the document is a local one and its formatting
    // is lost on return. Each call starts from a fresh copy of the template, so one Fixture can
    // merge several times.
    QString Mescla(const QString& modelo) {
        QTextDocument d;
        d.setPlainText(modelo);
        return Mescla(d);
    }
};

// The cells of the document's first table, row by row.
QList<QStringList> CelulasDaTabela(QTextDocument& d) {
    // Stays empty when the document has no table, so a comparison with expected rows fails cleanly
    // instead of reading through a null table.
    QList<QStringList> linhas;
    for (QTextFrame* f : d.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        for (int r = 0; r < t->rows(); ++r) {
            QStringList l;
            for (int c = 0; c < t->columns(); ++c) {
                QTextCursor a = t->cellAt(r, c).firstCursorPosition();
                // The cursor starts at the cell's beginning and is moved to its end with the
                // anchor kept, which selects the whole content. An empty cell has both ends at the
                // same position and gives an empty string.
                a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                l << a.selectedText();
            }
            linhas << l;
        }
        // Child frames that are not tables are skipped above, and the search ends at the first one
        // that is. Rows of a second table would otherwise be mixed into the result.
        break;
    }
    return linhas;
}

// Returns the first block whose text begins with the given prefix, or an invalid block when there
// is none. When the same table appears twice this finds only the first, and a prefix must be long
// enough to miss earlier paragraphs.
QTextBlock BlocoCom(QTextDocument& d, const QString& inicio) {
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(inicio)) return b;
    return {};
}

} // namespace

// Checks the merge from its text helpers up to whole documents. The tests that merge a sale create
// their own Fixture, so changes to its rows or its sale do not reach the next test. Where
// InstalaFalsos is declared, messages are recorded instead of being shown, and a test can then
// assert on what the merge reported.
class TstMesclagem : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: one ending in "_data" is not a test but fills the table
    // of rows for its namesake, which then runs once per row. Renaming one without the other
    // leaves the test without its data.
    void tabulandoLinhas_data();
    void tabulandoLinhas();
    void tiraDiaDaSemana_data();
    void tiraDiaDaSemana();
    void nomeCidade();
    void listasDeCampos();
    void substituindoCampo();
    void campos_data();
    void campos();
    void clienteNaoEncontrado();
    void valoresVaziosMantemMarcador();
    void tabelasSemItens();
    void tabelaQde();
    void tabelaPesos();
    void tabelaPrecosDuasVezes();
    void nomesLongos_data();
    void nomesLongos();
    void juroEmPorcentagem_data();
    void juroEmPorcentagem();
    void parcelasValor_data();
    void parcelasValor();
    void parcelasPorcentagem_data();
    void parcelasPorcentagem();
    void vendaNaTela();
};

void TstMesclagem::tabulandoLinhas_data() {
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vazia") << ""
                           << "";
    // Together the rows fix the rule: a tab goes before each line that has text, empty lines are
    // dropped, and the lines are joined by CR LF with none after the last. "A\n\nB" has three
    // lines, of which two remain.
    QTest::newRow("linha vazia no meio") << "A\n\nB"
                                         << "\tA\r\n\tB";
    QTest::newRow("CR LF e linhas vazias no fim") << "A\r\nB\r\n\r\n"
                                                  << "\tA\r\n\tB";
    // Spaces belong to the line and stay, both before and after the text. The new tab goes in
    // front of them.
    QTest::newRow("brancos mantidos") << "  A \nB"
                                      << "\t  A \r\n\tB";
    // Unlike the spaces, a tab at the very end is cut, so the one left is the tab put in front.
    QTest::newRow("tabulação no fim removida") << "A\t"
                                               << "\tA";
}

void TstMesclagem::tabulandoLinhas() {
    QFETCH(QString, descricao);
    QFETCH(QString, esperado);
    QCOMPARE(TabulandoLinhas(descricao), esperado);
}

void TstMesclagem::tiraDiaDaSemana_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("esperado");
    // Everything up to the comma goes and the rest is trimmed. Text without a comma is only
    // trimmed, and empty text stays empty.
    QTest::newRow("dia da semana") << "segunda-feira, 2 de março de 2009"
                                   << "2 de março de 2009";
    QTest::newRow("brancos em volta") << "  sábado, 19 de dezembro de 2026 "
                                      << "19 de dezembro de 2026";
    // Without a comma the first character must not be lost.
    QTest::newRow("sem vírgula") << " 2 de março de 2009"
                                 << "2 de março de 2009";
    QTest::newRow("vazia") << ""
                           << "";
}

void TstMesclagem::tiraDiaDaSemana() {
    QFETCH(QString, data);
    QFETCH(QString, esperado);
    QCOMPARE(TiraDiaDaSemana(data), esperado);
}

// Covers the lookups behind the combined city fields and the long dates. A code of 0 and a code
// with no row must both give an empty name and not an error.
void TstMesclagem::nomeCidade() {
    Fixture f;
    const qint64 cidade =
        f.banco->valor(QStringLiteral("SELECT Codigo FROM Cidades WHERE Nome = 'Criciúma'")).toLongLong();
    QCOMPARE(pessoas::NomeCidade(*f.banco, cidade), QStringLiteral("Criciúma"));
    QCOMPARE(pessoas::NomeCidade(*f.banco, 0), QString());
    QCOMPARE(pessoas::NomeCidade(*f.banco, 999), QString());
    // The day loses its leading zero in the long form.
    QCOMPARE(DataPorExtenso(QStringLiteral("02-03-2009")), QStringLiteral("2 de março de 2009"));
    // A date mask left blank is no date and gives empty text. In a merge an empty value keeps its
    // placeholder, so this result decides whether the field stays in the document.
    QCOMPARE(DataPorExtenso(QStringLiteral("__-__-____")), QString());
}

// The order of the lists is part of what is checked, ids and captions alike, so adding or moving a
// list means changing both expectations here.
void TstMesclagem::listasDeCampos() {
    const QList<ListaCampos>& l = ListasDeCampos();
    QStringList ids, legendas;
    for (const ListaCampos& c : l) {
        ids << c.id;
        legendas << c.legenda;
    }
    QCOMPARE(ids, QStringList({"ID_Dados_Fabrica", "ID_Dados_Cliente", "ID_Dados_Documento", "ID_Dados_Obra",
                               "ID_Dados_Produtos", "ID_Dados_Pagtos"}));
    QCOMPARE(legendas, QStringList({"Fábrica", "Cliente", "Documento", "Obra", "Produtos", "Pagtos"}));
    // These counts match the distinct company and customer fields that campos_data goes through. A
    // field added to either list needs the number raised here and a row of its own there.
    QCOMPARE(l[0].campos.size(), 12);
    QCOMPARE(l[1].campos.size(), 14);
    QCOMPARE(CamposDaLista(QStringLiteral("ID_Dados_Pagtos")),
             QStringList({"Forma Pagto - Vencto e Valor", "Forma Pagto - Vencto e Porcentagem", "Total da Venda",
                          "Juro em Porcentagem"}));
    // An unknown id must give an empty list and not one of the real ones.
    QVERIFY(CamposDaLista(QStringLiteral("ID_Nenhum")).isEmpty());
}

// Works on a bare document, with no sale or database, and runs several replacements one after
// another. Each step starts from the text the previous one left, so the positions used below
// depend on their order.
void TstMesclagem::substituindoCampo() {
    QTextDocument d;
    d.setPlainText(QStringLiteral("[X] e [X]\n[x] fica, [X]"));
    // Placeholders written in blue, as the editor inserts them.
    QTextCursor todo(&d);
    // Colouring the whole document makes the effect visible: replaced text must come out black,
    // while what was not replaced must still be blue.
    todo.select(QTextCursor::Document);
    QTextCharFormat azul;
    azul.setForeground(QColor(Qt::blue));
    todo.mergeCharFormat(azul);

    // The caret is set before the replacement to show where it ends up. It returns to position 4
    // and selects as many characters as the value has: "a[X]b" has 5, so the selection runs from 4
    // to 9.
    QTextCursor caret(&d);
    caret.setPosition(4);
    // A value holding its own placeholder must not be found again.
    QCOMPARE(SubstituindoCampo(d, QStringLiteral("[X]"), QStringLiteral("a[X]b"), &caret), 3);
    QCOMPARE(d.toPlainText(), QStringLiteral("a[X]b e a[X]b\n[x] fica, a[X]b"));
    QCOMPARE(caret.selectionStart(), 4);
    QCOMPARE(caret.selectionEnd(), 9);
    // A cursor's charFormat is that of the character before it. Position 1 thus reads the first
    // "a" of the inserted value. The first paragraph is now 13 characters long and its break
    // stands at 13, so position 15 reads the "[" at 14. That placeholder is lower case, and it
    // stays because the search respects case.
    QTextCursor letra(&d);
    letra.setPosition(1);
    QCOMPARE(letra.charFormat().foreground().color(), QColor(Qt::black));
    letra.setPosition(15);
    QCOMPARE(letra.charFormat().foreground().color(), QColor(Qt::blue)); // "[x]" untouched

    // Not found: 0, the caret back where it was, selecting as many characters as the value has.
    caret.setPosition(2);
    QCOMPARE(SubstituindoCampo(d, QStringLiteral("[Y]"), QStringLiteral("abc"), &caret), 0);
    QCOMPARE(caret.selectionStart(), 2);
    QCOMPARE(caret.selectionEnd(), 5);
    // A caret beyond the end after the text shrank stays inside the text.
    caret.setPosition(d.characterCount() - 1);
    // The caret stood at 29, the end of the text. Removing three values of 5 characters leaves 14,
    // so the old position no longer exists and the caret must come back at the new end.
    SubstituindoCampo(d, QStringLiteral("a[X]b"), QString(), &caret);
    QCOMPARE(d.toPlainText(), QStringLiteral(" e \n[x] fica, "));
    QCOMPARE(caret.position(), d.characterCount() - 1);
    // Line breaks in the value become paragraphs.
    QCOMPARE(SubstituindoCampo(d, QStringLiteral("[x]"), QStringLiteral("\tA\r\n\tB")), 1);
    // The document had two paragraphs and the value adds one. Were CR and LF each taken as a
    // break, there would be four.
    QCOMPARE(d.blockCount(), 3);
}

// Each row gives a field name without its brackets, the text expected in its place and which
// customer to use: true picks the individual. An empty expected text does not mean an empty result
// but that the placeholder stays in the document.
void TstMesclagem::campos_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("fisica");
    const bool j = false;
    QTest::newRow("Razão Social") << "Razão Social Fabrica"
                                  << "Pré-Moldados Sul Ltda" << j;
    QTest::newRow("Fantasia") << "Nome Fantasia Fabrica"
                              << "PréSul" << j;
    QTest::newRow("Endereço Fabrica") << "Endereço Fabrica"
                                      << "Rod. BR 101, km 3" << j;
    QTest::newRow("Bairro Fabrica") << "Bairro Fabrica"
                                    << "Distrito" << j;
    QTest::newRow("CEP Fabrica") << "CEP Fabrica"
                                 << "88000-000" << j;
    QTest::newRow("Cidade/Estado Fabrica") << "Cidade/Estado Fabrica"
                                           << "Tubarão-SC" << j;
    QTest::newRow("CNPJ Fabrica") << "CNPJ Fabrica"
                                  << "12.345.678/0001-90" << j;
    QTest::newRow("IE Fabrica") << "Inscr.Est.Fabrica"
                                << "250.111.222" << j;
    QTest::newRow("Telefone Fabrica") << "Telefone Fabrica"
                                      << "(048) 3622-0000" << j;
    // The column is NULL in the database, which must count as empty and leave the placeholder.
    QTest::newRow("Fax Fabrica nulo") << "Fax Fabrica"
                                      << "" << j;
    QTest::newRow("e-Mail Fabrica") << "e-Mail Fabrica"
                                    << "vendas@presul.com.br" << j;
    QTest::newRow("Depto") << "Resp.Depto.Rezove"
                           << "Carla Souza" << j;
    QTest::newRow("Nome Cliente") << "Nome Cliente"
                                  << "Obras Ávila" << j;
    QTest::newRow("Atividade aparada") << "Atividade Cliente"
                                       << "Construtora" << j;
    QTest::newRow("CNPJ") << "CNP?"
                          << "CNPJ" << j;
    // The field name is fixed and its value is the label: which of the two is written follows the
    // customer's PessoaFisica.
    QTest::newRow("CNPF") << "CNP?"
                          << "CNPF" << true;
    QTest::newRow("CGC") << "CNPJ/CNPF Cliente"
                         << "98.765.432/0001-10" << j;
    QTest::newRow("IE Cliente") << "I.E./R.G. Cliente"
                                << "123" << j;
    // This field sits in the customer list but is taken from the sale, so it does not depend on
    // the customer's row.
    QTest::newRow("Encarregado aparado") << "Encarregado do Cliente"
                                         << "Mestre Zé" << j;
    QTest::newRow("Contato residencial") << "Contato do Cliente"
                                         << "Rui" << j;
    QTest::newRow("Endereço residencial") << "Endereço Cliente"
                                          << "Rua A, 10" << j;
    QTest::newRow("Bairro Cliente") << "Bairro Cliente"
                                    << "Centro" << j;
    QTest::newRow("CEP Cliente") << "CEP Cliente"
                                 << "88800-000" << j;
    QTest::newRow("Cidade/Estado Cliente") << "Cidade/Estado Cliente"
                                           << "Criciúma-SC" << j;
    // The state alone is enough for the combined field to be written: a missing city leaves its
    // part empty and the hyphen stays.
    QTest::newRow("cidade inexistente") << "Cidade/Estado Cliente"
                                        << "-PR" << true;
    QTest::newRow("atividade ausente") << "Atividade Cliente"
                                       << "" << true;
    QTest::newRow("Telefone Cliente") << "Telefone Cliente"
                                      << "3433-1000" << j;
    QTest::newRow("Fax Cliente nulo") << "Fax/Cel Cliente"
                                      << "" << j;
    QTest::newRow("e-Mail Cliente") << "e-Mail Cliente"
                                    << "obras@avila.com" << j;
    QTest::newRow("Data Emissão longa") << "Data Emissão"
                                        << "2 de março de 2009" << j;
    QTest::newRow("Número aparado") << "Número"
                                    << "PAB-0013" << j;
    QTest::newRow("Vendedor aparado") << "Nome Vendedor"
                                      << "Vera" << j;
    QTest::newRow("Validade longa") << "Validade Proposta"
                                    << "31 de março de 2009" << j;
    // The helper joins the lines with CR LF, but the document turns that into one paragraph break,
    // which toPlainText gives back as "\n".
    QTest::newRow("Descrição tabulada") << "Descrição Obra"
                                        << "\tGalpão\n\tMezanino" << j;
    QTest::newRow("Endereço Obra") << "Endereço Obra"
                                   << "Av. das Obras, 500" << j;
    QTest::newRow("Bairro Obra") << "Bairro Obra"
                                 << "Pinheirinho" << j;
    QTest::newRow("Cidade/Estado Obra") << "Cidade/Estado Obra"
                                        << "Criciúma-SC" << j;
    QTest::newRow("fone com máscara vazia") << "Telefone Obra"
                                            << "(0__) __ ____-____" << j;
    QTest::newRow("Local Entrega") << "Local Entrega"
                                   << "Material entregue na Obra." << j;
    // The number is followed by the same number in words. A term of 0 or one that is no number is
    // covered in valoresVaziosMantemMarcador.
    QTest::newRow("Prazo por extenso") << "Prazo de Entrega"
                                       << "30 (Trinta) dias" << j;
    QTest::newRow("Total Produtos") << "Total Produtos/Serviços"
                                    << "R$ 15.000,00" << j;
    // An amount of zero is still a value and is written out; only empty text keeps the
    // placeholder.
    QTest::newRow("Juros zero") << "Valor do Juros"
                                << "R$ 0,00" << j;
    QTest::newRow("Desconto") << "Valor do Desconto"
                              << "R$ 100,50" << j;
    QTest::newRow("Frete") << "Valor do Frete"
                           << "R$ 350,00" << j;
    // The one amount here that is followed by its words, built with the currency names that Opcoes
    // reads from the database.
    QTest::newRow("Total da Venda")
        << "Total da Venda"
        << "R$ 15.249,50 (Quinze Mil, Duzentos e Quarenta e Nove Reais e Cinquenta Centavos)" << j;
    QTest::newRow("Juro em Porcentagem zero") << "Juro em Porcentagem"
                                              << "0,0%" << j;
}

void TstMesclagem::campos() {
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(bool, fisica);
    InstalaFalsos falsos;
    Fixture f;
    // Only the sale's customer code changes; address, dates and amounts are the same for both
    // customers.
    if (fisica) f.venda.CodigoCliente = f.fisica;
    const QString marcador = QLatin1Char('[') + campo + QLatin1Char(']');
    // At the very first character, twice, beside a field of no list.
    const QString modelo = marcador + QStringLiteral(" | ") + marcador + QStringLiteral(" [Campo Livre]");
    // Turns the empty value of a row into the expectation that the placeholder is still there, at
    // both places.
    const QString esperado = valor.isEmpty() ? marcador : valor;
    QCOMPARE(f.Mescla(modelo), esperado + QStringLiteral(" | ") + esperado + QStringLiteral(" [Campo Livre]"));
    // A missing city, activity or fax must pass in silence; the merge speaks up only when the
    // customer itself is not found.
    QVERIFY(falsos.mensagens.mostradas.isEmpty());
}

// The customer's fields must all stay when his row is missing, while the fields taken from the
// sale and from the company are still filled in the same merge.
void TstMesclagem::clienteNaoEncontrado() {
    InstalaFalsos falsos;
    Fixture f;
    // Another customer's row, or a seller with that code, must not leak in.
    f.venda.CodigoCliente = f.banco->valor(QStringLiteral("SELECT MAX(Codigo) FROM Clientes")).toLongLong() + 1;
    // The code is first taken one above the highest in use, so it belongs to nobody, and is then
    // given to a person of Tipo 2. A lookup by code alone would find that row and write "Vendedor"
    // as the customer's name.
    Insere(*f.banco, QStringLiteral("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (?, 2, 'Vendedor')"),
           {f.venda.CodigoCliente});
    const QString modelo = QStringLiteral("[Nome Cliente];[CNP?];[Cidade/Estado Cliente];[Encarregado do Cliente];"
                                          "[Razão Social Fabrica]");
    QCOMPARE(f.Mescla(modelo), QStringLiteral("[Nome Cliente];[CNP?];[Cidade/Estado Cliente];Mestre Zé;"
                                              "Pré-Moldados Sul Ltda"));
    // Three customer fields were asked for, yet the message must appear once and not once per
    // field.
    QCOMPARE(falsos.mensagens.mostradas.size(), 1);
    QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Cliente não encontrado!"));
    QCOMPARE(falsos.mensagens.ultima().estilo, int(comum::vb::OKOnly));
}

// Each field is emptied in its own way: a cleared text, -1 for no delivery place chosen, a name
// made only of blanks and a date that was never given. All must count as no value, so the template
// comes back unchanged.
void TstMesclagem::valoresVaziosMantemMarcador() {
    InstalaFalsos falsos;
    Fixture f;
    f.venda.Descricao.clear();
    f.venda.LocalEntrega = -1;
    f.venda.Vendedor = QStringLiteral("   ");
    f.venda.DataValidade.clear();
    const QString modelo = QStringLiteral("[Descrição Obra][Local Entrega][Nome Vendedor][Validade Proposta][Prazo de "
                                          "Entrega]");
    // Zero, empty and non-numeric terms are treated alike. The other emptied fields stay as they
    // are through the loop, so the whole template is compared each time.
    for (const QString& prazo : {QStringLiteral("0"), QString(), QStringLiteral("abc")}) {
        f.venda.TempoEntrega = prazo;
        QCOMPARE(f.Mescla(modelo), modelo);
    }
    // No company row: the company's fields stay, the combined one included.
    f.banco->executa(QStringLiteral("DELETE FROM DadosEmpresa"));
    QCOMPARE(f.Mescla(QStringLiteral("[Cidade/Estado Fabrica][Razão Social Fabrica]")),
             QStringLiteral("[Cidade/Estado Fabrica][Razão Social Fabrica]"));
}

void TstMesclagem::tabelasSemItens() {
    InstalaFalsos falsos;
    Fixture f;
    // Each placeholder ends its line here, which is the position in which it would be replaced.
    // That leaves the missing items as the sole reason for the text to stay.
    const QString modelo = QStringLiteral("[Relação Qde]\n[Relação Qde/Peso]\n[Relação Qde/Preço]\n");
    QCOMPARE(f.Mescla(modelo), modelo);
    // With items, a placeholder followed by other text on its line is never merged.
    f.DoisItens();
    // Neither placeholder ends its line, and there is no other occurrence of it that does.
    // tabelaQde shows the other side: one occurrence at a line's end is enough for the rest to be
    // replaced too.
    const QString naLinha = QStringLiteral("[Relação Qde] x\n[Relação Qde/Preço]:\n");
    QCOMPARE(f.Mescla(naLinha), naLinha);
}

void TstMesclagem::tabelaQde() {
    InstalaFalsos falsos;
    Fixture f;
    f.DoisItens();
    QTextDocument d;
    // One placeholder ends its line; the other one, on a line with text, still gets a table.
    d.setPlainText(QStringLiteral("Itens:[Relação Qde]\nfim [Relação Qde] x"));
    // The block both placeholders turn into: a heading, one row per item and a closing paragraph
    // break. The quantity is written with as many decimals as it needs, "4" and "12,5".
    const QString itens = QStringLiteral("Produto/Serviço\tQde.\tUnidade\nViga V12\t4\tpç\nLaje L8\t12,5\tm2\n");
    QCOMPARE(f.Mescla(d),
             QStringLiteral("Itens:\n") + itens + QStringLiteral("\nfim \n") + itens + QStringLiteral(" x"));
    // Formats are read from the paragraph because toPlainText drops them. The validity check comes
    // first: without the heading the later lines would compare an empty block.
    const QTextBlock titulo = BlocoCom(d, QStringLiteral("Produto/Serviço"));
    QVERIFY(titulo.isValid());
    QCOMPARE(titulo.blockFormat().leftMargin(), TwipsParaUnidades(1134));
    QCOMPARE(titulo.blockFormat().tabPositions().size(), 2);
    QCOMPARE(titulo.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(titulo.begin().fragment().charFormat().fontPointSize(), 12.0);
    // The rows must not inherit the heading's bold.
    const QTextBlock linha = BlocoCom(d, QStringLiteral("Viga V12"));
    QVERIFY(linha.begin().fragment().charFormat().fontWeight() != int(QFont::Bold));
    // The columns stand where the presets put them from the page's margin, the indent included.
    d.setTextWidth(TwipsParaUnidades(11906 - 1700 - 1440));
    const QTextBlock viga = BlocoCom(d, QStringLiteral("Viga V12"));
    // Asking for the size makes Qt lay the document out. Before that the block's layout may hold
    // no lines, and lineAt(0) would have nothing to measure. The text width is set first because
    // it decides where lines wrap: 11906 - 1700 - 1440 = 8766 twips, a little over 15.4 cm, so a
    // column ending at 15 cm fits.
    d.documentLayout()->documentSize();      // laid out
    QCOMPARE(viga.layout()->lineCount(), 1); // the last column does not wrap
    const QTextLine l = viga.layout()->lineAt(0);
    // The tab before the unit marks where the quantity ends. Measuring the end of the text, not
    // its start, is what shows the column to be aligned to the right, at 11.5 cm for the quantity
    // and 15 cm for the unit. The tolerance of 1.5 absorbs rounding.
    const int fimQde = int(viga.text().indexOf(QStringLiteral("\tpç")));
    QVERIFY(qAbs(l.cursorToX(fimQde) - TwipsParaUnidades(CmParaTwips(11.5))) < 1.5);
    QVERIFY(qAbs(l.cursorToX(int(viga.text().size())) - TwipsParaUnidades(CmParaTwips(15.0))) < 1.5);
    // After the table the standard format is back.
    const QTextBlock depois = BlocoCom(d, QStringLiteral(" x"));
    // Without this reset, text typed after the table would keep its indent and its two tab stops.
    QCOMPARE(depois.blockFormat().leftMargin(), 0.0);
    QCOMPARE(depois.blockFormat().tabPositions().size(), 9);
}

void TstMesclagem::tabelaPesos() {
    InstalaFalsos falsos;
    Fixture f;
    f.DoisItens();
    // A product removed meanwhile: its own name and unit, weight empty and 0.
    f.venda.Itens.append(
        Fixture::Item(QStringLiteral("Pilar Sumido"), QStringLiteral("pç"), 2, 100, QStringLiteral("Vigas")));
    QTextDocument d;
    d.setPlainText(QStringLiteral("[Relação Qde/Peso]\nObs."));
    // The placeholder in blue, as the field popup inserts it.
    QTextCursor marcador(&d);
    marcador.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat azul;
    // The colour is there for the loop at the end, which would find any blue passed on from the
    // placeholder to the table. Text with no colour set passes as well, because a default brush
    // reports black.
    azul.setForeground(QColor(Qt::blue));
    marcador.mergeCharFormat(azul);
    // The weight of the beam is 4 * 1250.5 = 5002; taking the product of the same name in the
    // other line would give 4 * 9999 = 39996. The slab has no weight and the removed product no
    // row, so both show an empty unit weight and 0. Quantities are whole numbers in this table, so
    // 12.5 appears as 13.
    QCOMPARE(f.Mescla(d), QStringLiteral("\nProduto/Serviço\tUnid.    Qde.\tPeso Unit.\tPeso Total\n"
                                         "Viga V12\tpç\t4\t1.250,50\t5.002\n"
                                         "Laje L8\tm2\t13\t\t0\n"
                                         "Pilar Sumido\tpç\t2\t\t0\n"
                                         "Peso Total (Kg.)\t5.002\n"
                                         "\nObs."));
    // Only the total line is framed, top and bottom.
    const QTextBlock total = BlocoCom(d, QStringLiteral("Peso Total (Kg.)"));
    // The neighbours are checked too, since a paragraph format easily spreads to the next block
    // when text is inserted after it.
    QCOMPARE(total.blockFormat().intProperty(ContornoValor), ContornoTopo | ContornoBase);
    QCOMPARE(total.next().blockFormat().intProperty(ContornoValor), 0);
    QCOMPARE(total.previous().blockFormat().intProperty(ContornoValor), 0);
    QCOMPARE(total.next().blockFormat().tabPositions().size(), 9);
    const QList<QTextOption::Tab> pesos = BlocoCom(d, QStringLiteral("Viga")).blockFormat().tabPositions();
    QCOMPARE(pesos.size(), 4);
    // The third stop aligns on the decimal comma, so unit weights of different lengths line up by
    // their decimals.
    QCOMPARE(pesos[2].type, QTextOption::DelimiterTab);
    QCOMPARE(pesos[2].delimiter, QChar(u','));
    // Every character of the table is black.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::black));
}

void TstMesclagem::tabelaPrecosDuasVezes() {
    InstalaFalsos falsos;
    Fixture f;
    f.DoisItens();
    // The total is the sum of the rows, 4 * 2.500,00 + 12,5 * 40,00 = 10.500,00, and not the
    // sale's own TotalItens, which the fixture sets to 15.000,00. Quantities keep their decimals
    // here, unlike in the weight table.
    const QString tabela = QStringLiteral("\nProduto/Serviço\tUnid.    Qde.\tPreço Unit.\tPreço Total\n"
                                          "Viga V12\tpç\t4\t2.500,00\t10.000,00\n"
                                          "Laje L8\tm2\t12,5\t40,00\t500,00\n"
                                          "Total Preço Prod/Serviços (Excluso Frete, Desconto, Juros)\t10.500,00\n");
    QTextDocument d;
    d.setPlainText(QStringLiteral("A[Relação Qde/Preço]\nB[Relação Qde/Preço]\n"));
    // Both occurrences must give the same complete table. The total of the second must start again
    // from zero; carried over from the first it would read 21.000,00.
    QCOMPARE(f.Mescla(d), QStringLiteral("A") + tabela + QStringLiteral("\nB") + tabela + QStringLiteral("\n"));
    // Counts the framed paragraphs: one total line for each of the two tables, so a frame that
    // spread to a neighbouring paragraph would raise the number.
    int totais = 0;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().intProperty(ContornoValor) != 0) ++totais;
    QCOMPARE(totais, 2);
}

// A product name longer than the room before the first column: its row's columns go on a line of
// their own within the paragraph, each at its stop; a short name keeps one line.
void TstMesclagem::nomesLongos_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("coluna"); // the text of the first column after the name
    QTest::addColumn<double>("cm");      // where that column stands (ends or is centred)
    QTest::addColumn<bool>("centrada");
    // In the quantity table the first column after the name is the quantity, which ends at its
    // stop. In the other two tables it is the unit, centred on its stop, and so the measured point
    // differs.
    QTest::newRow("quantidades") << "Relação Qde"
                                 << "4" << 11.5 << false;
    QTest::newRow("pesos") << "Relação Qde/Peso"
                           << "pç" << 7.5 << true;
    QTest::newRow("preços") << "Relação Qde/Preço"
                            << "pç" << 7.5 << true;
}

void TstMesclagem::nomesLongos() {
    QFETCH(QString, campo);
    QFETCH(QString, coluna);
    QFETCH(double, cm);
    QFETCH(bool, centrada);
    InstalaFalsos falsos;
    Fixture f;
    // Long enough to run past the first column's stop, where a plain tab would jump to a later
    // stop and shift the whole row.
    const QString longo = QStringLiteral("Pilar pré-moldado de seção 30x40 com consolo duplo");
    f.venda.Itens = {
        Fixture::Item(QStringLiteral("Viga V12"), QStringLiteral("pç"), 4, 250000, QStringLiteral("Vigas")),
        Fixture::Item(longo, QStringLiteral("pç"), 4, 100, QStringLiteral("Vigas"))};
    QTextDocument d;
    d.setPlainText(QLatin1Char('[') + campo + QStringLiteral("]\n"));
    f.Mescla(d);
    // Width first, then layout, before any line is measured: the number of lines depends on both.
    d.setTextWidth(TwipsParaUnidades(11906 - 1700 - 1440));
    d.documentLayout()->documentSize();
    // Returns how far the first column of the given line is from its stop, with 0 meaning exact.
    // It looks for the first tab from the line's own start, since in a broken row the columns are
    // on the second line, and takes the character after it as the column's beginning. Then it uses
    // the middle of the text or its right end, as the row asks.
    const auto posicao = [&](const QTextBlock& b, int linha) {
        const QTextLine l = b.layout()->lineAt(linha);
        const int inicio = int(b.text().indexOf(QLatin1Char('\t'), l.textStart())) + 1;
        const double x0 = l.cursorToX(inicio), x1 = l.cursorToX(inicio + int(coluna.size()));
        return (centrada ? (x0 + x1) / 2 : x1) - TwipsParaUnidades(CmParaTwips(cm));
    };
    const QTextBlock curto = BlocoCom(d, QStringLiteral("Viga V12"));
    QCOMPARE(curto.layout()->lineCount(), 1);
    QVERIFY(qAbs(posicao(curto, 0)) < 1.5);
    const QTextBlock comprido = BlocoCom(d, longo);
    QVERIFY(comprido.isValid());
    // The break comes right after the name and is a line separator, not a paragraph break, so name
    // and columns remain one block with one set of tab stops.
    QCOMPARE(comprido.text().at(longo.size()), QChar(QChar::LineSeparator));
    QCOMPARE(comprido.layout()->lineCount(), 2);
    QVERIFY(qAbs(posicao(comprido, 1)) < 1.5);
    // The separator must be added only where the name needs it, not to each row once one name is
    // long.
    QVERIFY(!BlocoCom(d, QStringLiteral("Viga V12\t")).text().contains(QChar(QChar::LineSeparator)));
}

// The increase for the payment condition as a share of the items total.
void TstMesclagem::juroEmPorcentagem_data() {
    QTest::addColumn<qint64>("acrescimo"); // cents
    QTest::addColumn<qint64>("itens");
    QTest::addColumn<QString>("esperado");
    // The share is the increase over the items total: 1.500,00 / 15.000,00 = 10,0%. In the next
    // row 333,33 / 10.000,00 = 3.3333%, which is shown with one decimal as 3,3%.
    QTest::newRow("dez por cento") << qint64(150000) << qint64(1500000) << "10,0%";
    QTest::newRow("arredondado") << qint64(33333) << qint64(1000000) << "3,3%";
    QTest::newRow("sem acréscimo") << qint64(0) << qint64(1500000) << "0,0%";
    // With an items total of zero there is nothing to divide by, so the placeholder stays. This
    // differs from an increase of zero over real items, which gives 0,0%.
    QTest::newRow("sem itens") << qint64(0) << qint64(0) << "[Juro em Porcentagem]";
}

void TstMesclagem::juroEmPorcentagem() {
    QFETCH(qint64, acrescimo);
    QFETCH(qint64, itens);
    QFETCH(QString, esperado);
    InstalaFalsos falsos;
    Fixture f;
    // Both amounts are replaced, so the other totals of the fixture no longer add up with them;
    // the field under test uses only these two.
    f.venda.Acrescimo = Moeda::deCentavos(acrescimo);
    f.venda.TotalItens = Moeda::deCentavos(itens);
    QCOMPARE(f.Mescla(QStringLiteral("[Juro em Porcentagem]")), esperado);
}

void TstMesclagem::parcelasValor_data() {
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<QString>("esperado");
    // These texts follow from Fixture::Parcelas, which sets the dates and values, so a change
    // there has to be repeated here. The value is written in words after the figures and the due
    // date goes on a line of its own.
    const QString p1 =
        QStringLiteral("Parcela 1 - \tValor: R$ 1.000,00 (Mil Reais)\n\tVencimento: 1 de abril de 2009.\n");
    const QString p2 = QStringLiteral(
        "Parcela 2 - \tValor: R$ 1.000,50 (Mil Reais e Cinquenta Centavos)\n\tVencimento: 1 de maio de 2009.\n");
    const QString p3 =
        QStringLiteral("Parcela 3 - \tValor: R$ 1.001,00 (Mil e Um Reais)\n\tVencimento: 1 de junho de 2009.\n");
    // No instalments: a line break for the first placeholder, the further ones removed.
    QTest::newRow("nenhuma") << 0 << "A\nB|C";
    // The first placeholder starts its instalments on a new line after "A", while the second
    // continues straight after "B|". With several instalments an empty line separates one from the
    // next, but none follows the last.
    QTest::newRow("uma") << 1 << ("A\n" + p1 + "B|" + p1 + "C");
    QTest::newRow("três") << 3 << ("A\n" + p1 + "\n" + p2 + "\n" + p3 + "B|" + p1 + "\n" + p2 + "\n" + p3 + "C");
}

void TstMesclagem::parcelasValor() {
    QFETCH(int, parcelas);
    QFETCH(QString, esperado);
    InstalaFalsos falsos;
    Fixture f;
    f.Parcelas(parcelas);
    QTextDocument d;
    d.setPlainText(QStringLiteral("A[Forma Pagto - Vencto e Valor]B|[Forma Pagto - Vencto e Valor]C"));
    QCOMPARE(f.Mescla(d), esperado);
    // With no instalments there is no such paragraph, and its formats cannot be checked.
    if (parcelas > 0) {
        const QTextBlock b = BlocoCom(d, QStringLiteral("Parcela 1"));
        // A hanging indent: the first line starts at 3118 - 1984 = 1134 twips, which is the 2 cm
        // measured below, and wrapped lines go to the full margin of 3118.
        QCOMPARE(b.blockFormat().leftMargin(), TwipsParaUnidades(3118));
        QCOMPARE(b.blockFormat().textIndent(), TwipsParaUnidades(-1984));
        // The line starts at 2 cm and its value at the 4,4 cm stop, both from the page's margin.
        d.setTextWidth(TwipsParaUnidades(11906 - 1700 - 1440));
        // Forces the layout, without which there may be no first line to measure.
        d.documentLayout()->documentSize();
        const QTextLine l = b.layout()->lineAt(0);
        QVERIFY(qAbs(l.cursorToX(0) - TwipsParaUnidades(1134)) < 1.5);
        QVERIFY(qAbs(l.cursorToX(int(b.text().indexOf(QStringLiteral("Valor")))) -
                     TwipsParaUnidades(CmParaTwips(4.4))) < 1.5);
    }
}

void TstMesclagem::parcelasPorcentagem_data() {
    QTest::addColumn<bool>("entrada");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<QList<QStringList>>("linhas");
    // The first share belongs to the down payment and the first day to the instalment after it.
    // With a down payment, row i takes share i and day i - 1, so the second row has 30 days and
    // 33,3%. Without one, the first share is skipped and the first row already has 30 days and
    // 33,3%.
    QTest::newRow("com entrada") << true << 3
                                 << QList<QStringList>{{"Na assinatura do pedido (entrada)", "20,0%", "R$ 1.000,00"},
                                                       {"30 dias após assinatura do pedido", "33,3%", "R$ 1.000,50"},
                                                       {"60 dias após assinatura do pedido", "46,7%", "R$ 1.001,00"}};
    QTest::newRow("sem entrada") << false << 2
                                 << QList<QStringList>{{"30 dias após assinatura do pedido", "33,3%", "R$ 1.000,00"},
                                                       {"60 dias após assinatura do pedido", "46,7%", "R$ 1.000,50"}};
    // Five instalments after signature: the fifth has no day or share fields.
    QTest::newRow("cinco sem entrada") << false << 5
                                       << QList<QStringList>{
                                              {"30 dias após assinatura do pedido", "33,3%", "R$ 1.000,00"},
                                              {"60 dias após assinatura do pedido", "46,7%", "R$ 1.000,50"},
                                              {"90 dias após assinatura do pedido", "0,0%", "R$ 1.001,00"},
                                              {"120 dias após assinatura do pedido", "0,0%", "R$ 1.001,50"},
                                              {"", "", "R$ 1.002,00"}};
}

void TstMesclagem::parcelasPorcentagem() {
    QFETCH(bool, entrada);
    QFETCH(int, parcelas);
    QFETCH(QList<QStringList>, linhas);
    InstalaFalsos falsos;
    Fixture f;
    f.Parcelas(parcelas);
    f.venda.Entrada = entrada;
    // There are four days and five shares, as texts. The blank before "30" must not reach the
    // document, and "33,33" with its decimal comma must be read as a number to be shown as 33,3%.
    f.venda.Dias = {QStringLiteral(" 30"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("120")};
    f.venda.Percentuais = {QStringLiteral("20"), QStringLiteral("33,33"), QStringLiteral("46,67"), QStringLiteral("0"),
                           QStringLiteral("0")};
    QTextDocument d;
    d.setPlainText(QStringLiteral("Pagamento: [Forma Pagto - Vencto e Porcentagem]\nFim"));
    QTextCursor caret(&d);
    // Called directly and not through Mescla, which passes no caret, because the place where the
    // caret ends is checked below.
    Mesclando(d, f.venda, *f.banco, f.Opcoes(), &caret);
    QCOMPARE(CelulasDaTabela(d), linhas);
    QVERIFY(!d.toPlainText().contains(QStringLiteral("[Forma")));
    // The placeholder stood in the middle of a line, so the text before it and the paragraph after
    // it must both survive the insertion of the table.
    QVERIFY(d.toPlainText().startsWith(QStringLiteral("Pagamento: ")));
    QVERIFY(d.toPlainText().endsWith(QStringLiteral("Fim")));
    // The caret ends in the first row's value cell.
    QVERIFY(caret.currentTable());
    // currentTable is null outside a table, and the check before this line ends the test in that
    // case.
    QCOMPARE(caret.currentTable()->cellAt(caret).column(), 2);
    QCOMPARE(caret.currentTable()->cellAt(caret).row(), 0);

    // No instalments: the placeholder stays.
    f.Parcelas(0);
    QCOMPARE(f.Mescla(QStringLiteral("[Forma Pagto - Vencto e Porcentagem]")),
             QStringLiteral("[Forma Pagto - Vencto e Porcentagem]"));
}

// The sale on screen as the sales window shows a stored quote: header texts as displayed, items
// and instalments from the grids, totals and the payment condition.
void TstMesclagem::vendaNaTela() {
    // Fills the database for the window, so the sale is read back through the real loading path
    // and not set by hand as in Fixture. People and products come before the sale that refers to
    // them, and the sale before its items and instalments.
    const auto prepara = [](BancoDados& b) {
        const qint64 cidade = teste::Cidade(b, QStringLiteral("Criciúma"), QStringLiteral("SC"));
        const qint64 ana = teste::Pessoa(b, QStringLiteral("Ana Souza"), 0, cidade);
        const qint64 vera = teste::Pessoa(b, QStringLiteral("Vera Vendas"), 2);
        const qint64 linha = Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Vigas', 0)"));
        const qint64 unidade = Insere(b, QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES ('pç')"));
        const qint64 viga = Insere(
            b, QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Unidade) VALUES ('Viga V12', ?, ?)"),
            {linha, unidade});
        // The amounts in this row are stored as integers with four implied decimals: 100000 is a
        // discount of 10 and 50000 a freight of 5. Entrada of -1 means true, and dates are stored
        // as yyyy-MM-dd.
        const qint64 venda = Insere(
            b,
            QStringLiteral("INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, Venda, CodigoVendedor, "
                           "Historico, Endereco, Bairro, Cidade, Estado, TempoEntrega, LocalEntrega, DataValidade, "
                           "Encarregado, FoneContato, ValorTotal, Desconto, Acrescimo, Frete, Entrada, Parcela1, "
                           "Parcela2, TaxaParcela1, TaxaParcela2, TaxaParcela3, Perdido, Marca) VALUES ('ORC0001', "
                           "'2009-03-02', ?, 0, ?, 'Galpão', 'Av. das Obras, 500', 'Centro', ?, 'SC', 30, 1, "
                           "'2009-03-31', 'Zé', '(048) 99 3622-1000', 20000000, 100000, 0, 50000, -1, 30, 60, 20, 40, "
                           "40, 0, 0)"),
            {ana, vera, cidade});
        b.executa(QStringLiteral("INSERT INTO VendaProdutos (Codigo, CodigoProduto, CodigoUnidade, QdeComprada, "
                                 "PrecoUnit, Entregue) VALUES (?, ?, ?, 8, 2500, 0)"),
                  {venda, viga, unidade});
        // The same scale of 10000 applies to the instalments, so 8000000 is read back as 800. The
        // unit price of the item above is given unscaled, as 2500.
        b.executa(QStringLiteral("INSERT INTO VendaPagamentos (Codigo, DataVencto, NumeroDup, ValorPagto) VALUES "
                                 "(?, '2009-04-01', '', 12000000), (?, '2009-05-01', '', 8000000)"),
                  {venda, venda});
    };
    teste::JanelaVendas j(prepara);
    const VendaMesclagem v = j.janela->VendaNaTela();
    // The row is stored with Venda as 0, which must come out as a quote and not as an order.
    QCOMPARE(v.ModoPedido, false);
    // Comparing with the record alone would also pass if both codes were 0, so the next check asks
    // for a real one.
    QCOMPARE(v.CodigoCliente, j.janela->registro()->CodigoClienteAtual);
    QVERIFY(v.CodigoCliente > 0);
    QCOMPARE(v.DataDocumento, QStringLiteral("02-03-2009"));
    // The document number is expected as displayed, with a hyphen that the stored "ORC0001" does
    // not have. The dates are likewise turned from the stored order into dd-MM-yyyy.
    QCOMPARE(v.NumeroDocumento, QStringLiteral("ORC-0001"));
    // Texts are compared trimmed where the window may pad them; the merge trims such fields
    // itself, as campos shows.
    QCOMPARE(v.Endereco.trimmed(), QStringLiteral("Av. das Obras, 500"));
    QCOMPARE(v.Bairro.trimmed(), QStringLiteral("Centro"));
    QCOMPARE(v.Cidade.trimmed(), QStringLiteral("Criciúma"));
    QCOMPARE(v.Estado.trimmed(), QStringLiteral("SC"));
    QCOMPARE(v.DiasEntrega(), 30.0);
    QCOMPARE(v.Encarregado.trimmed(), QStringLiteral("Zé"));
    QCOMPARE(v.FoneContato, QStringLiteral("(048) 99 3622-1000"));
    QCOMPARE(v.Descricao, QStringLiteral("Galpão"));
    QCOMPARE(v.Vendedor.trimmed(), QStringLiteral("Vera Vendas"));
    QCOMPARE(v.DataValidade, QStringLiteral("31-03-2009"));
    QCOMPARE(v.LocalEntrega, 1);
    QCOMPARE(v.Itens.size(), 1);
    // The item row stores only codes for product and unit, so these names prove that the grid
    // resolved them, the line included. The line is what later tells apart products of the same
    // name.
    QCOMPARE(v.Itens[0].NomeProduto, QStringLiteral("Viga V12"));
    QCOMPARE(v.Itens[0].NomeUnidade, QStringLiteral("pç"));
    QCOMPARE(v.Itens[0].NomeLinha, QStringLiteral("Vigas"));
    QCOMPARE(v.Itens[0].Quantidade, 8.0);
    QCOMPARE(v.Itens[0].PrecoUnit, Moeda::deInteiro(2500));
    QCOMPARE(v.Parcelas.size(), 2);
    QCOMPARE(v.Parcelas[0].DataVencto, QStringLiteral("01-04-2009"));
    QCOMPARE(v.Parcelas[1].Valor, Moeda::deInteiro(800));
    QCOMPARE(v.Desconto, Moeda::deInteiro(10));
    QCOMPARE(v.Frete, Moeda::deInteiro(5));
    QVERIFY(v.Entrada);
    QCOMPARE(v.Dias[0].trimmed(), QStringLiteral("30"));
    QCOMPARE(v.Dias[1].trimmed(), QStringLiteral("60"));
    // Only the beginning is compared, so the test does not depend on how many decimals the window
    // shows.
    QVERIFY(v.Percentuais[0].startsWith(QStringLiteral("20")));
}

// Creates the application object before the slots run; fonts, text layout and the sales window
// need one.
QTEST_MAIN(TstMesclagem)
#include "tst_mesclagem.moc"
