// The people registry's writing commands under the crash harness: a save (new or altered person,
// with a new activity and new or changed cities) and a delete leave the person, the activities,
// the cities and the counters as they were before or as they are after, wherever the run dies.
#include "core/BancoDados.h"
#include "core/ExcluindoPessoa.h"
#include "core/GravandoPessoa.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace pessoas;

namespace {

// Both tests hand this same list to the harness: the three tables that Vizinhos fills and that a
// person, the activity and the cities live in.
const QStringList Tocadas{"Clientes", "Atividades", "Cidades"};

// A customer living in Lins (SP) who works in "Construtora", and another living in Bauru. The codes
// are clear of the default activities.
void Vizinhos(BancoDados& b) {
    b.executa("INSERT INTO Atividades (Codigo, Tipo, Nome, Marca) VALUES (901, 0, 'Construtora', 0)");
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado, Marca) VALUES (901, 'Lins', 'SP', 0), "
              "(902, 'Bauru', 'SP', 0)");
    // Both customers share activity 901 and work city 901; only Bruno lives in 902. Deleting him
    // therefore leaves rows that Ana still refers to, and a Bauru that no customer refers to.
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Atividade, CidadeCom, EstadoCom, CidadeRes, Marca) "
              "VALUES (1, 0, 'Ana Souza', 901, 901, 'SP', 901, -1), (2, 0, 'Bruno Lima', 901, 901, 'SP', 902, 0)");
}

// Leaves the activity unset, since each row of the save test supplies its own. The caller also
// replaces both cities and the business state, but the residence state stays "SP", so the row with
// Uberaba saves it under SP.
Pessoa Completa(qint64 codigo, const QString& nome) {
    Pessoa p;
    p.codigo = codigo;
    p.nome = nome;
    p.pessoaFisica = true;
    p.cgc = "123.456.789-09";
    p.fone = "(14) 3522-0000";
    p.email = "ana@exemplo.com.br";
    // These values go in by position, so a change in the order of the address fields would shift
    // them without a word.
    p.com = {"Rua das Flores, 10", "Centro", "16400-000", "Lins", "SP", "Ana", "Entrega pela manhã"};
    p.res = {"Av. Brasil, 200", "Vila Nova", "17010-000", "Bauru", "SP", "", ""};
    return p;
}

} // namespace

class TstQuedaPessoas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravando_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("atividade");
        QTest::addColumn<QString>("cidadeCom");
        QTest::addColumn<QString>("estadoCom");
        QTest::addColumn<QString>("cidadeRes");
        // Code 0 stands for a person not yet stored; 1 and 2 are the customers of Vizinhos. The
        // cast is needed because Qt Test checks each value against the column's exact type, and a
        // plain 0 is an int.
        QTest::newRow("nova pessoa, atividade e cidades existentes") << qint64(0) << "Construtora"
                                                                     << "Lins"
                                                                     << "SP"
                                                                     << "Bauru";
        QTest::newRow("nova pessoa com atividade e duas cidades novas") << qint64(0) << "Olaria"
                                                                        << "Marília"
                                                                        << "SP"
                                                                        << "Uberaba";
        // Bauru is stored as code 902 with SP, so asking for it with MG meets a known name under
        // another state.
        QTest::newRow("pessoa alterada, cidade existente com outro estado") << qint64(1) << "Construtora"
                                                                            << "Bauru"
                                                                            << "MG"
                                                                            << "Lins";
        // Here the residence city is empty while its state is still SP.
        QTest::newRow("pessoa alterada com atividade e cidade novas") << qint64(2) << "Pedreira"
                                                                      << "Garça"
                                                                      << "SP"
                                                                      << "";
    }
    void gravando() {
        QFETCH(qint64, codigo);
        QFETCH(QString, atividade);
        QFETCH(QString, cidadeCom);
        QFETCH(QString, estadoCom);
        QFETCH(QString, cidadeRes);
        Pessoa p = Completa(codigo, codigo ? "Nome Alterado" : "Carla Dias");
        p.atividade = atividade;
        p.com.cidade = cidadeCom;
        p.com.estado = estadoCom;
        p.res.cidade = cidadeRes;
        // Fixture and command go in as functions that work on the database handed to them, so
        // neither is tied to a connection opened here.
        const auto r = VerificaQueda(
            Vizinhos, [&p](BancoDados& b) { GravandoPessoa(b, 0, p); }, Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
        QVERIFY(!r.amostra);
    }

    void excluindo() {
        // QVERIFY returns only from the lambda, so a refused delete is recorded as a failure while
        // the harness carries on.
        const auto r = VerificaQueda(
            Vizinhos, [](BancoDados& b) { QVERIFY(ExcluindoPessoa(b, 0, 2)); }, Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaPessoas)
#include "tst_queda_pessoas.moc"
