// The shared search design: operators, look-ups, the and/or combination, the found count and the
// private scratch table of each connection.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QtTest>

using namespace comum;

namespace {

// People of two kinds; names chosen to tell the operators apart.
struct Povo {
    teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    Povo() {
        banco->executa(
            "INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'Curitiba', 'PR'), (2, 'Londrina', 'PR')");
        banco->executa("INSERT INTO Atividades (Codigo, Tipo, Nome) VALUES (101, 0, 'Construtora'), "
                       "(102, 1, 'Construtora'), (103, 0, 'Loja')");
        pessoa(1, 0, "SILVA", "Ana", "PR", 1, 101);
        pessoa(2, 0, "Silvana", "Beto", "SC", 2, 103);
        pessoa(3, 0, "Silva", "Carla", "PR", 2, 101);
        pessoa(4, 0, "D'Avila", "Duda", "SP", 0, 0);
        pessoa(5, 0, "Sil*va", QVariant(), QVariant(), 1, 0);
        pessoa(6, 1, "Silva Fornecedor", "Eva", "PR", 1, 102);
    }
    void pessoa(int codigo, int tipo, const QString& nome, const QVariant& contato, const QVariant& estado, int cidade,
                int atividade) {
        banco->executa("INSERT INTO Clientes (Codigo, Tipo, Nome, ContatoCom, EstadoCom, CidadeCom, Atividade, Marca) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                       {codigo, tipo, nome, contato, estado, cidade, atividade});
    }
    DefinicaoProcura def(int tipo = 0) const {
        DefinicaoProcura d;
        d.tabela = "Clientes";
        d.condicao = "Tipo = ?";
        d.parametros = {tipo};
        d.campos = {CampoDireto("Nome", "Nome"), CampoDireto("Contato", "ContatoCom"),
                    CampoBusca("Atividade", "Atividade", "Atividades", "Tipo = ?", {tipo}),
                    CampoBusca("Cidade", "CidadeCom", "Cidades"), CampoDireto("Estado", "EstadoCom")};
        return d;
    }
    QSet<int> marcados() const {
        QSet<int> s;
        QSqlQuery q = banco->consulta("SELECT Codigo FROM Clientes WHERE Marca <> 0");
        while (q.next())
            s.insert(q.value(0).toInt());
        return s;
    }
};

enum CampoTeste { Nome, Contato, Atividade, Cidade, Estado };

} // namespace

class TstProcura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void operadores_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("esperados");
        const auto C = [](Operador o) { return int(o); };
        QTest::newRow("contenha ignores case") << int(Nome) << C(Operador::Contenha) << "silva" << QList<int>{1, 2, 3};
        QTest::newRow("igual ignores case, whole text")
            << int(Nome) << C(Operador::IgualA) << "silva" << QList<int>{1, 3};
        QTest::newRow("nao contenha") << int(Nome) << C(Operador::NaoContenha) << "silva" << QList<int>{4, 5};
        QTest::newRow("maior que, as text") << int(Contato) << C(Operador::MaiorQue) << "beto" << QList<int>{3, 4};
        QTest::newRow("menor que, as text") << int(Nome) << C(Operador::MenorQue) << "e" << QList<int>{4};
        QTest::newRow("apostrophe is an ordinary character")
            << int(Nome) << C(Operador::IgualA) << "d'avila" << QList<int>{4};
        QTest::newRow("value's own ? keeps its meaning")
            << int(Nome) << C(Operador::Contenha) << "s?lva" << QList<int>{1, 2, 3};
        QTest::newRow("[*] finds a literal star") << int(Nome) << C(Operador::Contenha) << "l[*]v" << QList<int>{5};
        QTest::newRow("value kept untrimmed") << int(Nome) << C(Operador::Contenha) << "silva " << QList<int>{};
        QTest::newRow("empty field matches no operator")
            << int(Contato) << C(Operador::NaoContenha) << "zzz" << QList<int>{1, 2, 3, 4};
        QTest::newRow("city look-up, commercial city")
            << int(Cidade) << C(Operador::IgualA) << "londrina" << QList<int>{2, 3};
        QTest::newRow("activity of the kind only")
            << int(Atividade) << C(Operador::Contenha) << "constru" << QList<int>{1, 3};
        QTest::newRow("state") << int(Estado) << C(Operador::IgualA) << "pr" << QList<int>{1, 3};
    }
    void operadores() {
        QFETCH(int, campo);
        QFETCH(int, operador);
        QFETCH(QString, valor);
        QFETCH(QList<int>, esperados);
        Povo p;
        PreparaProcura(*p.banco, p.def());
        const int achados = MontandoFiltro(*p.banco, p.def(), {{campo, Operador(operador), valor, false}});
        QCOMPARE(p.marcados(), QSet<int>(esperados.begin(), esperados.end()));
        QCOMPARE(achados, esperados.size());
    }

    // Three criteria A, B, C over names; the links before B and C decide, AND before OR.
    void combinacao_data() {
        QTest::addColumn<bool>("ouB");
        QTest::addColumn<bool>("ouC");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QList<int>>("esperados");
        // A: contato "Duda" (4); B: nome contenha "silva" (1, 2, 3); C: estado "PR" (1, 3).
        // Read left to right, "A ou B e o C" would give 1 and 3 only.
        QTest::newRow("A ou B e o C") << true << false << "Marca1 <> 0 OR Marca2 <> 0 AND Marca3 <> 0"
                                      << QList<int>{1, 3, 4};
        QTest::newRow("A e o B ou C") << false << true << "Marca1 <> 0 AND Marca2 <> 0 OR Marca3 <> 0"
                                      << QList<int>{1, 3};
        QTest::newRow("A ou B ou C") << true << true << "Marca1 <> 0 OR Marca2 <> 0 OR Marca3 <> 0"
                                     << QList<int>{1, 2, 3, 4};
        QTest::newRow("A e o B e o C") << false << false << "Marca1 <> 0 AND Marca2 <> 0 AND Marca3 <> 0"
                                       << QList<int>{};
    }
    void combinacao() {
        QFETCH(bool, ouB);
        QFETCH(bool, ouC);
        QFETCH(QString, condicao);
        QFETCH(QList<int>, esperados);
        QCOMPARE(CondicaoCombinada({false, ouB, ouC}), condicao);
        Povo p;
        PreparaProcura(*p.banco, p.def());
        const int achados = MontandoFiltro(*p.banco, p.def(),
                                           {{Contato, Operador::IgualA, "Duda", true},
                                            {Nome, Operador::Contenha, "silva", ouB},
                                            {Estado, Operador::IgualA, "PR", ouC}});
        QCOMPARE(p.marcados(), QSet<int>(esperados.begin(), esperados.end()));
        QCOMPARE(achados, esperados.size());
    }

    // "ou" between A and C where B is blank: criteria are the filled rows, the blank one takes no part.
    void linhasVaziasNaoContam() {
        Povo p;
        PreparaProcura(*p.banco, p.def());
        const int achados = MontandoFiltro(*p.banco, p.def(),
                                           {{Nome, Operador::IgualA, "   ", true},
                                            {Contato, Operador::IgualA, "Ana", true},
                                            {Contato, Operador::IgualA, "Beto", true}});
        QCOMPARE(achados, 2);
        QCOMPARE(p.marcados(), (QSet<int>{1, 2}));
        QCOMPARE(MontandoFiltro(*p.banco, p.def(), {{Nome, Operador::Contenha, " ", false}}), 0);
    }

    void aberturaLimpaMarcasDeTodosOsTipos() {
        Povo p;
        p.banco->executa("UPDATE Clientes SET Marca = -1");
        PreparaProcura(*p.banco, p.def(1));
        QVERIFY(p.marcados().isEmpty());
        QCOMPARE(p.banco->valor("SELECT COUNT(*) FROM temp.Procura").toInt(), 6);
        // A search of suppliers marks suppliers only.
        QCOMPARE(MontandoFiltro(*p.banco, p.def(1), {{Nome, Operador::Contenha, "silva", false}}), 1);
        QCOMPARE(p.marcados(), QSet<int>{6});
    }

    // Two PCs on one database: each connection's Procura is its own and the shared table stays empty.
    void procuraPrivadaPorConexao() {
        Povo p;
        auto outro = p.dados.abre();
        PreparaProcura(*p.banco, p.def());
        MontandoFiltro(*p.banco, p.def(), {{Nome, Operador::IgualA, "silva", false}});
        PreparaProcura(*outro, p.def(1));
        QCOMPARE(p.banco->valor("SELECT COUNT(*) FROM temp.Procura WHERE Marca <> 0").toInt(), 2);
        QCOMPARE(outro->valor("SELECT COUNT(*) FROM temp.Procura WHERE Marca <> 0").toInt(), 0);
        QCOMPARE(p.banco->valor("SELECT COUNT(*) FROM main.Procura").toInt(), 0);
        const QString colunas = "SELECT group_concat(name, ',') FROM pragma_table_info('Procura', ?)";
        QCOMPARE(p.banco->valor(colunas, {"temp"}).toString(), p.banco->valor(colunas, {"main"}).toString());
    }

    // A number field's value: read from its start, digits and one point (or comma); else 0.
    void numeroDoValor_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<double>("numero");
        QTest::newRow("point") << "1.5" << 1.5;
        QTest::newRow("comma") << "2,5" << 2.5;
        QTest::newRow("leading blanks, trailing letters") << "  3x" << 3.0;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("starts with the point") << ".25" << 0.25;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("sign is not read") << "-4" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void numeroDoValor() {
        QFETCH(QString, valor);
        QFETCH(double, numero);
        QCOMPARE(NumeroDoValor(valor), numero);
    }

    void operadoresNaOrdemDaLista() {
        QCOMPARE(TextosOperadores(),
                 (QStringList{"contenha", "não contenha", "seja maior que", "seja menor que", "seja igual a"}));
    }
};

QTEST_GUILESS_MAIN(TstProcura)
#include "tst_procura.moc"
