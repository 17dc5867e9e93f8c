// The schema's writing commands under the crash harness: the blank database and the archive model
// leave the old file or the new one (or none, where there was none) wherever the build dies,
// rename included; the bank-list import leaves the list whole or untouched, the indexes of an
// older database all made or none.
#include "core/BancoDados.h"
#include "schema/Esquema.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QFile>
#include <QtTest>

using namespace comum;
using namespace comum::teste;

namespace {

// A bank list of the size an installation carries, with the line ends it meets.
void EscreveBancos(const QString& arquivo) {
    QByteArray texto;
    for (int i = 1; i <= 90; ++i)
        texto +=
            QByteArray::number(i).rightJustified(3, '0') + ":Banco " + QByteArray::number(i) + (i % 3 ? "\r\n" : "\n");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) qFatal("cannot write the bank list");
}

QString Bancos(const PastaDadosTeste& dados) {
    return dados.pasta() + "Dados/Bancos.txt";
}

} // namespace

class TstQuedaEsquema : public QObject {
    Q_OBJECT

    // The default rows are dated by the clock: the fake one, in this process and its children.
    InstalaFalsos falsos;

private Q_SLOTS:
    void criacao_data() {
        QTest::addColumn<bool>("modelo");
        QTest::addColumn<bool>("existe");
        QTest::newRow("banco em branco sobre um banco em uso") << false << true;
        QTest::newRow("banco em branco sem arquivo anterior") << false << false;
        QTest::newRow("modelo sobre um modelo anterior") << true << true;
        QTest::newRow("modelo sem arquivo anterior") << true << false;
    }
    void criacao() {
        QFETCH(bool, modelo);
        QFETCH(bool, existe);
        CasoQueda caso;
        caso.arquivo = modelo ? "Dados/Arquivo Morto/Modelo.mdb" : "Dados/Empresa.mdb";
        // Every table and the schema: the old file, with a table of its own, differs from the new.
        caso.prepara = [modelo, existe](PastaDadosTeste& dados) {
            const QString alvo = modelo ? dados.arquivoModelo() : dados.arquivoBanco();
            EscreveBancos(Bancos(dados));
            if (!existe) {
                QVERIFY(QFile::remove(alvo));
                return;
            }
            auto banco = BancoDados::abre(alvo);
            banco->executa("CREATE TABLE Marcador (Texto TEXT)");
            banco->executa("INSERT INTO Marcador VALUES ('antigo')");
        };
        caso.comando = [modelo](PastaDadosTeste& dados) {
            if (modelo)
                esquema::CriaArquivoModelo(dados.arquivoModelo());
            else
                esquema::CriaBancoEmBranco(dados.arquivoBanco(), Bancos(dados));
        };
        const auto r = VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
        QVERIFY(!r.amostra);
        // What a crash leaves is only the hidden file being built, never anything at the target.
        const QString alvo = caso.arquivo.section('/', -1);
        for (const QString& sobra : r.sobras)
            QVERIFY2(sobra.section('/', -1).startsWith("." + alvo + "."), qPrintable(sobra));
    }

    void importaBancos() {
        CasoQueda caso;
        caso.tabelas = {"BancosExistentes"};
        caso.prepara = [](PastaDadosTeste& dados) {
            EscreveBancos(Bancos(dados));
            dados.abre()->executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (999, 'Antigo')");
        };
        caso.comando = [](PastaDadosTeste& dados) { esquema::ImportaBancos(*dados.abre(), Bancos(dados)); };
        const auto r = VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
        QVERIFY(!r.amostra);
    }

    // A program start on an older database: the narrower cash-book index replaced by the covering
    // one and a missing index made, all or nothing.
    void indicesQueFaltam() {
        CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& dados) {
            auto banco = dados.abre();
            banco->executa("INSERT INTO Ordalim (Entrada, Valor, Data) VALUES (-1, 10.5, '2009-08-30')");
            banco->executa("DROP INDEX ix_Ordalim_Data");
            banco->executa("CREATE INDEX ix_Ordalim_Data ON Ordalim (Data)");
            banco->executa("DROP INDEX ix_VendaProdutos_Codigo");
        };
        caso.comando = [](PastaDadosTeste& dados) { QCOMPARE(esquema::CriaIndicesQueFaltam(*dados.abre()), 2); };
        const auto r = VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaEsquema)
#include "tst_queda_esquema.moc"
