// The people list: titles per kind and for the marked people, the seven-line block of each
// person, an empty city for a missing city row, and one bookmark per name.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "reports/OrientacaoPapel.h"
#include "reports/RelClientes.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using pessoas::RelClientes;

namespace {

// The tests get the list through here. The document is taken before the report is closed and
// returned by value, so it outlives the report object.
comum::Documento Gera(comum::BancoDados& b, int tipo, bool marcados) {
    RelClientes r(b, tipo, marcados, {});
    comum::Documento d = r.gera();
    r.fecha();
    return d;
}

// Two customers and one supplier, of whom only Ana has her fields filled in and a city that can be
// found.
void Povoa(comum::BancoDados& b) {
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'Curitiba', 'PR')");
    // The doubled apostrophe is SQL's way to write one, so the stored name is Ana D'Avila.
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, CGC, IE, Fone, Fax, EndCom, BairroCom, CepCom, CidadeCom, "
              "EstadoCom, ContatoCom, Marca) VALUES (1, 0, 'Ana D''Avila', '12.345.678/0001-90', '90.123', "
              "'(041) 33 3333-3333', '(041) 99 9999-9999', 'Rua A, 1', 'Centro', '80.000-000', 1, 'PR', 'Beto', 0)");
    // Bruno points to city 99, which has no row, but his state is stored on the person himself and
    // can still be printed.
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, CidadeCom, EstadoCom, Marca) VALUES "
              "(2, 0, 'Bruno', 99, 'SC', -1), (3, 1, 'Fornecedor', 1, 'PR', 0)");
}

} // namespace

class TstRelatorio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The heading spells out weekday and month, so the locale is fixed to keep the expected text
    // the same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void titulo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("marcados");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("customers") << 0 << false << "Relação de Clientes";
        QTest::newRow("suppliers marked") << 1 << true << "Relação de Fornecedores Marcados";
        QTest::newRow("sellers") << 2 << false << "Relação de Vendedores";
        QTest::newRow("buyers marked") << 3 << true << "Relação de Compradores Marcados";
    }
    void titulo() {
        QFETCH(int, tipo);
        QFETCH(bool, marcados);
        QFETCH(QString, titulo);
        // Declared first, so the fakes are destroyed last, after the database and its folder.
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const comum::Documento d = Gera(*b, tipo, marcados);
        QCOMPARE(d.titulo(), titulo);
        // Even an empty list must give a page, and the texts read next come from page 0.
        QVERIFY(d.paginas() >= 1);
        const QStringList t = d.textos(0);
        QVERIFY(t.contains(titulo));
        // The date is a constant, so this holds only while the report sees 31 August 2009 as
        // today.
        QVERIFY(t.contains("Impresso: segunda-feira, 31 de agosto de 2009"));
        // Nobody of that kind: a header and no blocks.
        QVERIFY(!t.contains("CNPJ/CPF"));
    }

    void blocos() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Povoa(*b);
        const comum::Documento d = Gera(*b, 0, false);
        const QStringList t = d.textos(0);
        // Labels and values alternate in drawing order: 11 pairs, 22 texts.
        const QStringList ana{"Nome",        "Ana D'Avila",
                              "CNPJ/CPF",    "12.345.678/0001-90",
                              "I.E./RG",     "90.123",
                              "Telefone",    "(041) 33 3333-3333",
                              "Fax/Celular", "(041) 99 9999-9999",
                              "Endereço",    "Rua A, 1",
                              "Bairro",      "Centro",
                              "C.E.P.",      "80.000-000",
                              "Cidade",      "Curitiba",
                              "Estado",      "PR",
                              "Contato",     "Beto"};
        // The slice starts one text earlier, at the "Nome" label. Requiring more than 0 rejects
        // both -1, for a name not found, and 0, which would have no label before it.
        const qsizetype i = t.indexOf("Ana D'Avila");
        QVERIFY(i > 0);
        QCOMPARE(t.mid(i - 1, ana.size()), ana);
        // Bruno: no IE, phones, street, district or postcode of his own, and a city code without a row.
        const QStringList bruno{"Nome",   "Bruno",  "CNPJ/CPF", "I.E./RG", "Telefone", "Fax/Celular", "Endereço",
                                "Bairro", "C.E.P.", "Cidade",   "Estado",  "SC",       "Contato"};
        // An empty value adds no text, so labels follow one another: 11 labels plus "Bruno" and
        // "SC" make 13 entries.
        const qsizetype k = t.indexOf("Bruno");
        QVERIFY(k > 0);
        QCOMPARE(t.mid(k - 1, bruno.size()), bruno);
        // The supplier is of kind 1 and the list was asked for kind 0. The match is on a whole
        // text, not on part of one.
        QVERIFY(!t.contains("Fornecedor"));
        // The page label belongs to the page and not to the block, so two people still give one.
        QCOMPARE(t.count("Página"), 1);
        QCOMPARE(d.marcadores().size(), 2);
        QCOMPARE(d.marcadores().at(0).texto, "Ana D'Avila");
        QCOMPARE(d.marcadores().at(1).texto, "Bruno");
    }

    void soMarcados() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Povoa(*b);
        // This connection's marks; Bruno's shared column mark is another PC's and stays out.
        comum::MarcaSomente(*b, "Clientes", "Codigo", {1});
        // Ana's column holds 0 and Bruno's -1, so a list that read the column would turn both name
        // checks below around.
        const QStringList t = Gera(*b, 0, true).textos(0);
        QVERIFY(t.contains("Relação de Clientes Marcados"));
        QVERIFY(t.contains("Ana D'Avila"));
        QVERIFY(!t.contains("Bruno"));
    }

    // A landscape printer is asked about; the answer decides the pages and the printer comes back.
    void orientacao_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("pagina");
        QTest::newRow("Yes: portrait") << int(comum::vb::Yes) << int(comum::Orientacao::Retrato);
        QTest::newRow("No: landscape") << int(comum::vb::No) << int(comum::Orientacao::Paisagem);
    }
    void orientacao() {
        QFETCH(int, resposta);
        QFETCH(int, pagina);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The orientation outlives the report, so it is kept here and put back at the end for
        // whatever runs next.
        const comum::Orientacao antes = comum::OrientacaoDaImpressora();
        comum::DefineOrientacaoDaImpressora(comum::Orientacao::Paisagem);
        // The answer must be queued before the report runs, because the question comes up inside
        // Gera.
        falsos.mensagens.respostas << resposta;
        const comum::Documento d = Gera(*b, 0, false);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Orientação do Papel"));
        // With Yes the document is portrait although the printer was set to landscape; the next
        // check then finds the printer at landscape again, whichever answer was given.
        QCOMPARE(int(d.orientacao()), pagina);
        QCOMPARE(comum::OrientacaoDaImpressora(), comum::Orientacao::Paisagem);
        comum::DefineOrientacaoDaImpressora(antes);
    }
};

QTEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
