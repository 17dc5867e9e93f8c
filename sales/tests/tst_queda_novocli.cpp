// The quick entry's save under the crash harness: a new person with a new activity and a city new
// to both blocks, and a completed person whose city changes state, leave the people, activities
// and cities as they were before or as they are after, wherever the run dies.
#include "core/BancoDados.h"
#include "core/RezoveBas.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;

namespace {

// Saves one person through GravandoNovoCli under VerificaQueda, once per data row, and has these
// three tables compared. Fixture stores one person linked to one activity and one city, and the
// rows of gravando_data either avoid those records or hit them by code and name. Pessoa turns a
// row into the full record to save.
const QStringList Tocadas{"Clientes", "Atividades", "Cidades"};

void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Atividades (Codigo, Tipo, Nome, Marca) VALUES (901, 0, 'Construtora', 0)");
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado, Marca) VALUES (801, 'Lins', 'SP', 0)");
    // Refers to the activity and the city by code, 901 and 801, so both rows above must keep those
    // codes.
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Atividade, CidadeCom, Marca) "
              "VALUES (501, 0, 'Dora Dias', 901, 801, -1)");
}

// Puts the same city and state in both address blocks, so a single save meets the city twice. The
// address lists are filled by position and must follow the member order of the blocks.
pessoas::Pessoa Pessoa(qint64 codigo, const QString& nome, const QString& atividade, const QString& cidade,
                       const QString& estado) {
    pessoas::Pessoa p;
    p.codigo = codigo;
    p.nome = nome;
    p.atividade = atividade;
    p.cgc = "123.456.789-01";
    p.fone = "(014) 35 2200-0000";
    p.com = {"Rua A, 1", "Centro", "16.400-000", cidade, estado, "Ana", "nota"};
    p.res = {"Av. B, 2", "Vila", "17.010-000", cidade, estado, "", ""};
    return p;
}

} // namespace

class TstQuedaNovoCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravando_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("atividade");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("estado");
        // Code 0 stands for a person not yet stored. The explicit qint64 is needed because Qt Test
        // requires the value's type to match the column's; a plain 0 would be an int.
        QTest::newRow("nova pessoa, atividade e cidade novas") << qint64(0) << "Olaria"
                                                               << "Garça"
                                                               << "SP";
        // Lins is stored with SP and arrives here with MG, while person 501 and Construtora
        // already exist, so this row updates where the first one inserts.
        QTest::newRow("pessoa completada, cidade com outro estado") << qint64(501) << "Construtora"
                                                                    << "Lins"
                                                                    << "MG";
    }
    void gravando() {
        QFETCH(qint64, codigo);
        QFETCH(QString, atividade);
        QFETCH(QString, cidade);
        QFETCH(QString, estado);
        // The name follows the code: 501 keeps the stored name Dora Dias, and 0 gets a name that
        // Fixture does not have.
        const pessoas::Pessoa p = Pessoa(codigo, codigo ? QStringLiteral("Dora Dias") : QStringLiteral("Nova Pessoa"),
                                         atividade, cidade, estado);
        const auto r = VerificaQueda(
            Fixture,
            [p](BancoDados& b) {
                // Any result other than Gravado becomes an exception, so a refused save cannot
                // pass for a finished one.
                if (vendas::GravandoNovoCli(b, vendas::TipoCliente, p).resultado != vendas::GravacaoNovoCli::Gravado)
                    throw ErroBanco(3000, QStringLiteral("recusada"));
            },
            Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaNovoCli)
#include "tst_queda_novocli.moc"
