// The transfer to the monthly archive files: which sales and purchases go (delivered and settled,
// the limit day with and without a time), their child rows following them into their month,
// fabrication orders and production reports in months without sales, an existing month file,
// the marks, a failure in the second month, the proposed limit, the limit dialog, the procedure's
// messages, the transfer under the crash harness and against another PC writing sales.
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Carga.h"
#include "core/Manutencao.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/Transferencia.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "testing/Queda.h"
#include "ui/CampoData.h"
#include "ui/DataLimite.h"
#include "ui/Transferindo.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace manut;
using comum::BancoDados;
using comum::teste::PastaDadosTeste;

namespace {

const QDate Limite(2009, 6, 30);

QString PastaMorto(const PastaDadosTeste& d) {
    return d.pasta() + QStringLiteral("Dados/Arquivo Morto/");
}

QString PastaMortoDe(const QString& arquivoBanco) {
    return QFileInfo(arquivoBanco).absolutePath() + QStringLiteral("/Arquivo Morto/");
}

QString Filho(const QString& tipo, const QString& sufixo) {
    return tipo + sufixo;
}

// A sale or purchase ("Venda"/"Compra") with one instalment, one item and one delivery; the
// delivery is dated a month after the document, so it shows whether children follow their parent.
void Documento(BancoDados& b, const QString& tipo, int codigo, const QString& data, bool entregue, bool quitado,
               bool marca = false, const QString& numero = {}) {
    b.executa(QStringLiteral("INSERT INTO %1 (Codigo, NumeroDocumento, DataDocumento, Entregue, Quitado, Marca) "
                             "VALUES (?, ?, ?, ?, ?, ?)")
                  .arg(tipo),
              {codigo, numero.isEmpty() ? QString::number(codigo) : numero, data, entregue ? -1 : 0, quitado ? -1 : 0,
               marca ? -1 : 0});
    b.executa(QStringLiteral("INSERT INTO %1 (Codigo, DataVencto, ValorPagto, Pagou) VALUES (?, ?, 10, -1)")
                  .arg(Filho(tipo, "Pagamentos")),
              {codigo, data});
    b.executa(QStringLiteral("INSERT INTO %1 (Codigo, CodigoProduto, QdeComprada) VALUES (?, 1, 2)")
                  .arg(Filho(tipo, "Produtos")),
              {codigo});
    b.executa(QStringLiteral("INSERT INTO %1 (Codigo, CodigoProduto, DataEntrega, QdeEntregue) VALUES (?, 1, ?, 2)")
                  .arg(Filho(tipo, "Entregas")),
              {codigo, QDate::fromString(data.left(10), Qt::ISODate).addMonths(1).toString(Qt::ISODate)});
}

void OrdemFabrica(BancoDados& b, int num, const QString& data, bool produzido) {
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido) "
              "VALUES (?, 0, ?, ?, ?)",
              {num, QString::number(num), data, produzido ? -1 : 0});
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto) VALUES (?, 1)", {num});
}

void Relatorio(BancoDados& b, int num, const QString& data) {
    b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao) VALUES (?, ?, ?)",
              {num, QString::number(num), data});
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto) VALUES (?, 1)", {num});
}

// The current database and every month file of the folder that opens, by name ("corrente", "200906").
QMap<QString, QString> Lugares(const PastaDadosTeste& d) {
    QMap<QString, QString> r{{QStringLiteral("corrente"), d.arquivoBanco()}};
    for (const QString& nome : QDir(PastaMorto(d)).entryList({"*morto.mdb"}, QDir::Files, QDir::Name))
        r.insert(nome.left(6), PastaMorto(d) + nome);
    return r;
}

// Where the rows of `chave` = valor of the tables are: "200906" when all are there alone; when
// the tables disagree (a child left behind), each table with its places.
QString Situacao(const PastaDadosTeste& d, const QStringList& tabelas, const QString& chave, int valor) {
    QStringList porTabela;
    QSet<QString> distintos;
    for (const QString& tabela : tabelas) {
        QStringList onde;
        const auto lugares = Lugares(d);
        for (auto it = lugares.begin(); it != lugares.end(); ++it) {
            try {
                auto b = BancoDados::abre(it.value());
                const int n =
                    b->valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, chave), {valor})
                        .toInt();
                if (n > 0) onde << (n == 1 ? it.key() : QStringLiteral("%1x%2").arg(it.key()).arg(n));
            } catch (const comum::ErroBanco&) {
                // a month file that is no database holds nothing
            }
        }
        const QString texto = onde.isEmpty() ? QStringLiteral("(nenhum)") : onde.join('+');
        porTabela << tabela + '=' + texto;
        distintos.insert(texto);
    }
    return distintos.size() == 1 ? *distintos.begin() : porTabela.join(' ');
}

QStringList Familia(const QString& tipo) {
    return {tipo, Filho(tipo, "Pagamentos"), Filho(tipo, "Produtos"), Filho(tipo, "Entregas")};
}

QVariant ValorEm(const QString& arquivo, const QString& sql, const QVariantList& p = {}) {
    auto b = BancoDados::abre(arquivo);
    return b->valor(sql, p);
}

QByteArray Bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A month file as the older model made it: the same tables and columns, no keys of their own.
void SemChaves(const QString& arquivo) {
    auto b = BancoDados::abre(arquivo);
    for (const QString& tabela : TabelasMovimento()) {
        b->executa(QStringLiteral("ALTER TABLE %1 RENAME TO antiga").arg(tabela));
        b->executa(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM antiga").arg(tabela));
        b->executa("DROP TABLE antiga");
    }
}

// The tables a transfer writes.
const QStringList TabelasDaTransferencia{
    "Venda",          "VendaPagamentos", "VendaProdutos",     "VendaEntregas", "Compra",         "CompraPagamentos",
    "CompraProdutos", "CompraEntregas",  "VendaOrdemFabrica", "VendaFabricar", "VendaOrdemProd", "VendaVedididu"};

// One sale, one purchase, a produced fabrication order and a production report, all of June.
void Junho(BancoDados& b) {
    Documento(b, "Venda", 1, "2009-06-10", true, true);
    Documento(b, "Compra", 2, "2009-06-11", true, true);
    OrdemFabrica(b, 3, "2009-06-05", true);
    Relatorio(b, 4, "2009-06-06");
}

// Recuperar Backup of a copy taken before the transfer, then a sale saved after it.
void Recupera(const PastaDadosTeste& d, const QString& copia, int novaVenda) {
    QVERIFY(QFile::remove(d.arquivoBanco()));
    QVERIFY(QFile::copy(copia, d.arquivoBanco()));
    QVERIFY(QFile::setPermissions(d.arquivoBanco(), QFile::ReadOwner | QFile::WriteOwner));
    auto b = d.abre();
    Documento(*b, "Venda", novaVenda, "2009-06-2" + QString::number(novaVenda % 10), true, true);
}

// The window's transfer with OK on the proposed limit; the titles of the messages it showed.
QStringList TransfereNaJanela(const comum::teste::InstalaFalsos& falsos) {
    comum::teste::QuandoModal([](QWidget* w) {
        if (auto* dlg = qobject_cast<DataLimite*>(w)) dlg->BotaoData(0)->click();
    });
    QWidget janela;
    TransferindoArquivoMorto(&janela);
    QStringList vistos;
    for (const auto& m : falsos.mensagens.mostradas)
        vistos << m.titulo;
    return vistos;
}

void ApontaPara(const PastaDadosTeste& d) {
    manutencao().CaminhoBanco = d.arquivoBanco();
    manutencao().PastaMorto = PastaMorto(d);
    manutencao().Modelo = d.arquivoModelo();
}

} // namespace

class TstManutTransfere : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One sale or purchase (code 10) beside a sale that always goes (code 1, May), limit 30 June.
    void condicoes_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("entregue");
        QTest::addColumn<bool>("quitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("venda entregue, não quitada") << "Venda"
                                                     << "2009-06-15" << true << false << "corrente";
        QTest::newRow("venda quitada, não entregue") << "Venda"
                                                     << "2009-06-15" << false << true << "corrente";
        QTest::newRow("venda entregue e quitada") << "Venda"
                                                  << "2009-06-15" << true << true << "200906";
        QTest::newRow("compra quitada, não entregue") << "Compra"
                                                      << "2009-06-15" << false << true << "corrente";
        QTest::newRow("compra entregue e quitada") << "Compra"
                                                   << "2009-06-15" << true << true << "200906";
        QTest::newRow("no dia limite") << "Venda"
                                       << "2009-06-30" << true << true << "200906";
        QTest::newRow("no dia limite, com hora") << "Compra"
                                                 << "2009-06-30 23:59:59" << true << true << "200906";
        QTest::newRow("no dia seguinte") << "Venda"
                                         << "2009-07-01" << true << true << "corrente";
        QTest::newRow("no dia seguinte, meia-noite") << "Venda"
                                                     << "2009-07-01 00:00:00" << true << true << "corrente";
        QTest::newRow("janeiro") << "Compra"
                                 << "2009-01-31 08:00:00" << true << true << "200901";
    }
    void condicoes() {
        QFETCH(QString, tipo);
        QFETCH(QString, data);
        QFETCH(bool, entregue);
        QFETCH(bool, quitado);
        QFETCH(QString, esperado);
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste d;
        {
            auto b = d.abre();
            Documento(*b, "Venda", 1, "2009-05-10", true, true);
            Documento(*b, tipo, 10, data, entregue, quitado, /*marca*/ true);
            QCOMPARE(ContaTransferiveis(*b, Limite), esperado == "corrente" ? 1 : 2);
        }
        const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
        QVERIFY2(r.ok(), r.ok() ? "" : qPrintable(r.erro->descricao()));
        QVERIFY(r.originalAtualizado);
        QCOMPARE(Situacao(d, Familia(tipo), "Codigo", 10), esperado);
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 1), QString("200905"));
        // Moved rows arrive marked; a mark on a row that stays is cleared.
        const QString onde = Lugares(d).value(esperado);
        QCOMPARE(ValorEm(onde, QStringLiteral("SELECT Marca FROM %1 WHERE Codigo = 10").arg(tipo)).toInt(),
                 esperado == "corrente" ? 0 : -1);
    }

    // Months collected from all four selections: a production report in March and a produced
    // fabrication order in April get files of their own though no sale is dated there; June's
    // file already exists and receives the new sale beside its old one.
    void mesesSemVendas() {
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste d;
        const QString junho = comum::CriaArquivoMorto(PastaMorto(d), 2009, 6);
        {
            auto m = BancoDados::abre(junho);
            m->executa("INSERT INTO Venda (Codigo, NumeroDocumento, DataDocumento, Entregue, Quitado, Marca) "
                       "VALUES (99, '99', '2009-06-01', -1, -1, -1)");
        }
        {
            auto b = d.abre();
            Documento(*b, "Venda", 1, "2009-06-10", true, true);
            OrdemFabrica(*b, 1, "2009-04-05", true);
            OrdemFabrica(*b, 2, "2009-04-06", false);
            OrdemFabrica(*b, 3, "2009-07-01", true);
            Relatorio(*b, 1, "2009-03-31 14:00:00");
            Relatorio(*b, 2, "2009-07-01");
            QCOMPARE(MesesDaTransferencia(*b, Limite), QStringList({"200903", "200904", "200906"}));
        }
        const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
        QVERIFY2(r.ok(), r.ok() ? "" : qPrintable(r.erro->descricao()));
        QCOMPARE(r.mesesFeitos, QStringList({"200903", "200904", "200906"}));

        const QStringList ordem = {"VendaOrdemFabrica", "VendaFabricar"};
        const QStringList relatorio = {"VendaOrdemProd", "VendaVedididu"};
        QCOMPARE(Situacao(d, ordem, "NumOrdem", 1), QString("200904"));
        QCOMPARE(Situacao(d, ordem, "NumOrdem", 2), QString("corrente")); // not produced
        QCOMPARE(Situacao(d, ordem, "NumOrdem", 3), QString("corrente")); // after the limit
        QCOMPARE(Situacao(d, relatorio, "NumRelatorio", 1), QString("200903"));
        QCOMPARE(Situacao(d, relatorio, "NumRelatorio", 2), QString("corrente"));
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 1), QString("200906"));
        QCOMPARE(Situacao(d, {"Venda"}, "Codigo", 99), QString("200906")); // the old row kept

        const QList<ArquivoMorto>& arquivos = manutencao().ArquivosMortos;
        QCOMPARE(arquivos.size(), 3);
        QStringList vistos;
        for (const ArquivoMorto& a : arquivos)
            vistos << QFileInfo(a.Nome).fileName() + (a.Existe ? "*" : "");
        QCOMPARE(vistos, QStringList({"200903morto.mdb", "200904morto.mdb", "200906morto.mdb*"}));

        // The saved copy is taken after the move, and read-only.
        const QString original = d.pasta() + "Dados/Original.mdb";
        QVERIFY(QFileInfo::exists(original));
        QVERIFY(!(QFile::permissions(original) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));
        QCOMPARE(ValorEm(original, "SELECT COUNT(*) FROM Venda").toInt(), 0);
        QCOMPARE(ValorEm(original, "SELECT COUNT(*) FROM VendaOrdemFabrica").toInt(), 2);
    }

    // A settled and delivered sale goes with its produced fabrication order and the reports on it,
    // each into its own month, and a load brings them all back; while the order is open the sale
    // stays with it, and the user is told which sale waits.
    void vendaComSuaOrdem_data() {
        QTest::addColumn<bool>("produzida");
        QTest::newRow("ordem produzida: tudo vai") << true;
        QTest::newRow("ordem aberta: a venda fica") << false;
    }
    void vendaComSuaOrdem() {
        QFETCH(bool, produzida);
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste d;
        {
            auto b = d.abre();
            Documento(*b, "Venda", 10, "2009-06-10", true, true, false, "PAA0010");
            Documento(*b, "Venda", 11, "2009-06-11", true, true, false, "PAA0011");
            b->executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido) "
                       "VALUES (1, 10, 'FAA0001', '2009-05-20', ?)",
                       {produzida ? -1 : 0});
            b->executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES (1, 1, 2)");
            Relatorio(*b, 1, "2009-05-25");
            b->executa("UPDATE VendaVedididu SET NumeroDocto = 'FAA0001', QdeVedididu = ? WHERE NumRelatorio = 1",
                       {produzida ? 2 : 1});
            QCOMPARE(ContaTransferiveis(*b, Limite), produzida ? 2 : 1);
            QCOMPARE(VendasRetidas(*b, Limite), produzida ? QStringList() : QStringList{"PAA0010"});
        }
        const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
        QVERIFY2(r.ok(), r.ok() ? "" : qPrintable(r.erro->descricao()));
        const QString ordemEm = produzida ? "200905" : "corrente";
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 10), produzida ? QString("200906") : QString("corrente"));
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 11), QString("200906"));
        QCOMPARE(Situacao(d, {"VendaOrdemFabrica", "VendaFabricar"}, "NumOrdem", 1), ordemEm);
        // Reports go by their own date, whatever their order's state.
        QCOMPARE(Situacao(d, {"VendaOrdemProd", "VendaVedididu"}, "NumRelatorio", 1), QString("200905"));
        if (!produzida) {
            // Named as the screens show them, the lines broken between sentences only.
            QCOMPARE(TextoVendasRetidas({"PAA0010", "PAB0002"}),
                     QStringLiteral("Estes pedidos têm ordens de fabricação em aberto: PAA-0010, PAB-0002.\rEstão "
                                    "quitados e entregues, mas não serão transferidos.\rRegistre a produção que "
                                    "falta ou exclua as ordens e transfira de novo."));
            return;
        }
        manut::RenovaOriginal(d.arquivoBanco());
        const auto carga =
            manut::CarregaMeses(d.arquivoBanco(), {Lugares(d).value("200905"), Lugares(d).value("200906")}, true);
        QCOMPARE(carga.situacao, manut::ResultadoCarga::Carregado);
        auto b = BancoDados::abre(d.arquivoBanco());
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Venda WHERE Codigo IN (10, 11)").toInt(), 2);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM VendaProdutos WHERE Codigo = 10").toInt(), 1);
        QCOMPARE(b->valor("SELECT Codigo FROM VendaOrdemFabrica WHERE NumOrdem = 1").toInt(), 10);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM VendaFabricar WHERE NumOrdem = 1").toInt(), 1);
        QCOMPARE(b->valor("SELECT QdeVedididu FROM VendaVedididu WHERE NumRelatorio = 1").toDouble(), 2.0);
    }

    // With no sale or purchase to go, nothing moves, even produced orders and reports up to the limit.
    void nadaQualifica() {
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste d;
        {
            auto b = d.abre();
            Documento(*b, "Venda", 1, "2009-06-10", true, false, /*marca*/ true);
            OrdemFabrica(*b, 1, "2009-04-05", true);
            Relatorio(*b, 1, "2009-03-31");
        }
        const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
        QVERIFY(r.ok());
        QVERIFY(r.mesesFeitos.isEmpty());
        QCOMPARE(Lugares(d).keys(), QStringList({"corrente"}));
        QCOMPARE(Situacao(d, {"VendaOrdemFabrica", "VendaFabricar"}, "NumOrdem", 1), QString("corrente"));
        QCOMPARE(ValorEm(d.arquivoBanco(), "SELECT Marca FROM Venda").toInt(), -1);
        QVERIFY(!QFileInfo::exists(d.pasta() + "Dados/Original.mdb"));
    }

    // June's file is broken: May stays moved, June's rows stay in the current database, June's
    // file and the saved copy are as they were.
    void falhaNoSegundoMes_data() {
        QTest::addColumn<QByteArray>("junho"); // empty: a database without the archive's tables
        QTest::newRow("não é banco de dados") << QByteArray("isto não é um banco de dados\n");
        QTest::newRow("sem as tabelas") << QByteArray();
    }
    void falhaNoSegundoMes() {
        QFETCH(QByteArray, junho);
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste d;
        const QString arquivoJunho = PastaMorto(d) + "200906morto.mdb";
        if (junho.isEmpty()) {
            auto m = BancoDados::abre(arquivoJunho, /*criar*/ true);
            m->executa("CREATE TABLE Outra (x INTEGER)");
        } else {
            QFile f(arquivoJunho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(junho);
        }
        {
            auto b = d.abre();
            Documento(*b, "Compra", 1, "2009-05-10", true, true);
            Documento(*b, "Venda", 2, "2009-06-10", true, true);
            OrdemFabrica(*b, 2, "2009-06-11", true);
        }
        const QString original = d.pasta() + "Dados/Original.mdb";
        QVERIFY(QFile::copy(d.arquivoBanco(), original));
        const QByteArray originalAntes = Bytes(original), junhoAntes = Bytes(arquivoJunho);

        const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
        QVERIFY(!r.ok());
        QCOMPARE(r.mesesFeitos, QStringList({"200905"}));
        QCOMPARE(r.mesFalho, QString("200906"));
        QVERIFY(!r.originalAtualizado);
        QCOMPARE(Situacao(d, Familia("Compra"), "Codigo", 1), QString("200905"));
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 2), QString("corrente"));
        QCOMPARE(Situacao(d, {"VendaOrdemFabrica", "VendaFabricar"}, "NumOrdem", 2), QString("corrente"));
        QCOMPARE(Bytes(arquivoJunho), junhoAntes);
        QCOMPARE(Bytes(original), originalAntes);
    }

    void limitePadrao_data() {
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QDate>("limite");
        QTest::newRow("10 de janeiro") << QDate(2010, 1, 10) << QDate(2009, 11, 30);
        QTest::newRow("1 de fevereiro") << QDate(2010, 2, 1) << QDate(2009, 12, 31);
        QTest::newRow("31 de março") << QDate(2009, 3, 31) << QDate(2009, 1, 31);
        QTest::newRow("30 de abril, fevereiro comum") << QDate(2009, 4, 30) << QDate(2009, 2, 28);
        QTest::newRow("1 de abril, fevereiro bissexto") << QDate(2008, 4, 1) << QDate(2008, 2, 29);
        QTest::newRow("agosto") << QDate(2009, 8, 31) << QDate(2009, 6, 30);
        QTest::newRow("dezembro") << QDate(2009, 12, 15) << QDate(2009, 10, 31);
    }
    void limitePadrao() {
        QFETCH(QDate, hoje);
        QFETCH(QDate, limite);
        QCOMPARE(LimitePadrao(hoje), limite);
    }

    // Each dialog starts from an earlier OK: only its own OK with a valid date may confirm.
    void dialogo_data() {
        QTest::addColumn<QString>("texto"); // typed; empty keeps the proposed date
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("confirmado");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<bool>("aberto");
        QTest::newRow("OK na data proposta") << ""
                                             << "ok" << true << QDate(2009, 6, 30) << false;
        QTest::newRow("OK numa data digitada") << "15-03-2009"
                                               << "ok" << true << QDate(2009, 3, 15) << false;
        QTest::newRow("OK numa data só de dígitos") << "150309"
                                                    << "ok" << true << QDate(2009, 3, 15) << false;
        QTest::newRow("OK numa data inválida") << "31-02-2009"
                                               << "ok" << false << QDate() << true;
        QTest::newRow("OK sem data") << " "
                                     << "ok" << false << QDate() << true;
        QTest::newRow("Cancelar") << ""
                                  << "cancelar" << false << QDate() << false;
        QTest::newRow("caixa de fechar") << ""
                                         << "fechar" << false << QDate() << false;
        QTest::newRow("Esc") << ""
                             << "esc" << false << QDate() << false;
    }
    void dialogo() {
        QFETCH(QString, texto);
        QFETCH(QString, acao);
        QFETCH(bool, confirmado);
        QFETCH(QDate, data);
        QFETCH(bool, aberto);
        comum::teste::InstalaFalsos falsos; // its clock says 31-08-2009
        manutencao().Confirmado = true;
        manutencao().DataLimiteArquivo = QDate(2009, 1, 31);
        DataLimite dlg;
        QVERIFY(!manutencao().Confirmado);
        QCOMPARE(dlg.windowTitle(), QString("Data Limite para Arquivo Morto"));
        QCOMPARE(dlg.DataLim()->Texto(), QString("30-06-2009"));
        QCOMPARE(dlg.BotaoData(0)->text(), QString("&OK"));
        QCOMPARE(dlg.BotaoData(1)->text(), QString("&Cancelar"));
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        if (QTest::currentDataTag() == QLatin1String("OK na data proposta"))
            dlg.grab().save(QDir::tempPath() + "/MC-DataLimite.png");
        if (!texto.isEmpty()) dlg.DataLim()->DefineTexto(texto.trimmed());
        if (acao == "ok") dlg.BotaoData(0)->click();
        if (acao == "cancelar") dlg.BotaoData(1)->click();
        if (acao == "fechar") dlg.close();
        if (acao == "esc") QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(manutencao().Confirmado, confirmado);
        if (confirmado) QCOMPARE(manutencao().DataLimiteArquivo, data);
        QCOMPARE(dlg.isVisible(), aberto);
        // Only a typed text that is no date is told, once, at OK; an empty one gets the focus alone.
        const QStringList avisos =
            acao == "ok" && aberto && !texto.trimmed().isEmpty()
                ? QStringList{"\"" + texto + "\" não é uma data válida. Digite a data no formato dd-mm-aaaa."}
                : QStringList{};
        QCOMPARE(falsos.mensagens.textos(), avisos);
        if (aberto) {
            QApplication::processEvents();
            QWidget* foco = QApplication::focusWidget();
            QVERIFY(foco == dlg.DataLim() || dlg.DataLim()->isAncestorOf(foco));
        }
    }

    // The procedure's messages, from the window: the refusal while archive months are loaded,
    // the counts 0, 1 and n with the limit in short form, Cancel changing nothing, a failure
    // reported naming its month, and no message at the end of a transfer.
    void procedimento_data() {
        QTest::addColumn<bool>("morto");
        QTest::addColumn<int>("vendas");   // qualifying sales in May
        QTest::addColumn<int>("resposta"); // to the confirmation
        QTest::addColumn<bool>("falha");   // June's file is no database
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("texto"); // of the first message
        QTest::addColumn<bool>("movidas");
        const QString condicao = "de quitado e entregue com data igual ou anterior a\rdata de 30/06/2009.";
        QTest::newRow("arquivos mortos carregados")
            << true << 2 << int(comum::vb::OK) << false << SufixoComMorto()
            << QStringList{"Tem arquivos mortos carregados"}
            << "O arquivo já está carregado com arquivos mortos.\rPrimeiro Restaure o arquivo corrente e depois \r"
               "transfira registros para o arquivo morto."
            << false;
        QTest::newRow("nenhum") << false << 0 << int(comum::vb::OK) << false << SufixoSemMorto()
                                << QStringList{"Não existem registros"}
                                << "Não existe nenhum registro que satisfaça a condição\r" + condicao << false;
        QTest::newRow("um, cancelado") << false << 1 << int(comum::vb::Cancel) << false << SufixoSemMorto()
                                       << QStringList{"Um registro para transferir"}
                                       << "Existe apenas um registro que satisfaz a condição\r" + condicao << false;
        QTest::newRow("três, confirmado") << false << 3 << int(comum::vb::OK) << false << SufixoSemMorto()
                                          << QStringList{"Número de registros para transferir"}
                                          << "Existem 3 registros que satisfazem a condição\r" + condicao << true;
        QTest::newRow("falha em junho") << false << 3 << int(comum::vb::OK) << true << SufixoSemMorto()
                                        << QStringList{"Número de registros para transferir", "Tratamento de Erros"}
                                        << "Existem 4 registros que satisfazem a condição\r" + condicao << true;
    }
    void procedimento() {
        QFETCH(bool, morto);
        QFETCH(int, vendas);
        QFETCH(int, resposta);
        QFETCH(bool, falha);
        QFETCH(QString, sufixo);
        QFETCH(QStringList, titulos);
        QFETCH(QString, texto);
        QFETCH(bool, movidas);
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas << resposta;
        PastaDadosTeste d;
        d.usaNoPrograma();
        ApontaPara(d);
        {
            auto b = d.abre();
            for (int i = 1; i <= vendas; ++i)
                Documento(*b, "Venda", i, "2009-05-1" + QString::number(i), true, true);
            OrdemFabrica(*b, 1, "2009-05-20", true);
            if (morto) b->executa("UPDATE DadosEmpresa SET Morto = -1");
            if (falha) {
                Documento(*b, "Venda", 50, "2009-06-10", true, true);
                QFile f(PastaMorto(d) + "200906morto.mdb");
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("lixo");
            }
        }
        // The dialog answers OK on its proposed limit, 30-06-2009.
        auto dialogoVisto = std::make_shared<bool>(false);
        comum::teste::QuandoModal([dialogoVisto](QWidget* w) {
            if (auto* dlg = qobject_cast<DataLimite*>(w)) {
                *dialogoVisto = true;
                dlg->BotaoData(0)->click();
            }
        });
        QWidget janela;
        TransferindoArquivoMorto(&janela);
        QCOMPARE(janela.windowTitle(), CaptionBase() + sufixo);
        // A refusal shows no dialog: let the pending answer run out here.
        for (int i = 0; morto && i < 60; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(*dialogoVisto, !morto);
        QStringList vistos;
        for (const auto& m : falsos.mensagens.mostradas)
            vistos << m.titulo;
        QCOMPARE(vistos, titulos);
        QCOMPARE(falsos.mensagens.mostradas.first().texto, texto);
        QCOMPARE(falsos.mensagens.mostradas.first().icone(), int(comum::vb::Information));
        if (vendas > 0 && !morto) QCOMPARE(falsos.mensagens.mostradas.first().botoes(), int(comum::vb::OKCancel));
        if (falha)
            QVERIFY2(falsos.mensagens.ultima().texto.contains("06/2009"), qPrintable(falsos.mensagens.ultima().texto));
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 1), QString(movidas  ? "200905"
                                                                     : vendas ? "corrente"
                                                                              : "(nenhum)"));
        QCOMPARE(Situacao(d, {"VendaOrdemFabrica"}, "NumOrdem", 1), QString(movidas ? "200905" : "corrente"));
        if (falha) QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 50), QString("corrente"));
    }

    // Gravar Backup, transfer, Recuperar Backup, transfer again (and a third time): a record goes
    // into its month file once; those already there stay in the current data with all their rows,
    // and a sale saved after the restore moves. A month file of the older model, without keys, is
    // kept from repeats the same way.
    void transferenciaDeNovo_data() {
        QTest::addColumn<int>("vezes");
        QTest::addColumn<bool>("modeloAntigo");
        QTest::newRow("duas vezes") << 2 << false;
        QTest::newRow("três vezes") << 3 << false;
        QTest::newRow("três vezes, arquivo do modelo antigo") << 3 << true;
    }
    void transferenciaDeNovo() {
        QFETCH(int, vezes);
        QFETCH(bool, modeloAntigo);
        PastaDadosTeste d;
        Junho(*d.abre());
        if (modeloAntigo) SemChaves(comum::CriaArquivoMorto(PastaMorto(d), 2009, 6));
        const QString copia = d.pasta() + QStringLiteral("backup.mdb");
        QVERIFY(QFile::copy(d.arquivoBanco(), copia));
        for (int vez = 1; vez <= vezes; ++vez) {
            if (vez > 1) Recupera(d, copia, 10 + vez);
            const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
            QVERIFY2(r.ok(), r.ok() ? "" : qPrintable(r.erro->descricao()));
            QCOMPARE(r.mesesFeitos, QStringList{"200906"});
            QCOMPARE(r.mesesRepetidos, vez == 1 ? QStringList() : QStringList{"200906"});
            QCOMPARE(r.repetidos, vez == 1 ? 0 : 12); // the sale's and purchase's 4 rows, 2 of each other
        }
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 1), QString("200906+corrente"));
        QCOMPARE(Situacao(d, Familia("Compra"), "Codigo", 2), QString("200906+corrente"));
        QCOMPARE(Situacao(d, {"VendaOrdemFabrica", "VendaFabricar"}, "NumOrdem", 3), QString("200906+corrente"));
        QCOMPARE(Situacao(d, {"VendaOrdemProd", "VendaVedididu"}, "NumRelatorio", 4), QString("200906+corrente"));
        for (int vez = 2; vez <= vezes; ++vez)
            QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 10 + vez), QString("200906"));
        const QString junho = PastaMorto(d) + QStringLiteral("200906morto.mdb");
        QCOMPARE(ValorEm(junho, "SELECT count(*) - count(DISTINCT Codigo) FROM Venda").toInt(), 0);
        QCOMPARE(manut::MesesRepetidos(d.arquivoBanco(), {junho}), QStringList());
    }

    // The window tells which months already hold records before it asks, and counts only what
    // will move; when nothing else is left it transfers nothing and asks nothing.
    void procedimentoJaArquivado_data() {
        QTest::addColumn<bool>("novaVenda");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("e uma venda nova")
            << true << QStringList{"Meses já no arquivo morto", "Um registro para transferir"};
        QTest::newRow("nada mais") << false << QStringList{"Meses já no arquivo morto"};
    }
    void procedimentoJaArquivado() {
        QFETCH(bool, novaVenda);
        QFETCH(QStringList, titulos);
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas << int(comum::vb::OK) << int(comum::vb::OK);
        PastaDadosTeste d;
        d.usaNoPrograma();
        ApontaPara(d);
        {
            auto b = d.abre();
            Junho(*b);
            Documento(*b, "Venda", 5, "2009-05-10", true, true);
        }
        const QString copia = d.pasta() + QStringLiteral("backup.mdb");
        QVERIFY(QFile::copy(d.arquivoBanco(), copia));
        QVERIFY(Transfere(d.arquivoBanco(), PastaMorto(d), Limite).ok());
        Recupera(d, copia, 16);
        if (!novaVenda) d.abre()->executa("DELETE FROM Venda WHERE Codigo = 16");
        const QStringList vistos = TransfereNaJanela(falsos);
        QCOMPARE(vistos, titulos);
        const auto& aviso = falsos.mensagens.mostradas.first();
        QCOMPARE(aviso.texto,
                 TextoJaNoArquivoMorto({{PastaMorto(d) + "200905morto.mdb", PastaMorto(d) + "200906morto.mdb"}, 3},
                                       !novaVenda));
        QVERIFY2(aviso.texto.startsWith("3 dos registros que satisfazem a condição já estão\r"
                                        "no arquivo morto de Maio de 2009 e Junho de 2009.\r"),
                 qPrintable(aviso.texto));
        QVERIFY(aviso.texto.endsWith(novaVenda ? "Os demais serão transferidos." : "Nada foi transferido."));
        QCOMPARE(aviso.icone(), int(comum::vb::Exclamation));
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 1), QString("200906+corrente"));
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 5), QString("200905+corrente"));
        if (novaVenda) QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 16), QString("200906"));
    }

    // A transfer again after a restore, under the crash harness: the current data and the month
    // file that already holds some of the records are each as before or as after.
    void quedaDeNovo() {
        comum::teste::CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) {
            Junho(*d.abre());
            const QString copia = d.pasta() + QStringLiteral("backup.mdb");
            QVERIFY(QFile::copy(d.arquivoBanco(), copia));
            QVERIFY(Transfere(d.arquivoBanco(), PastaMorto(d), Limite).ok());
            Recupera(d, copia, 15);
            QFile::remove(copia);
        };
        caso.comando = [](PastaDadosTeste& d) {
            const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
            if (!r.ok()) throw *r.erro;
        };
        caso.tabelas = TabelasDaTransferencia;
        auto r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
        caso.arquivo = "Dados/Arquivo Morto/200906morto.mdb";
        r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // The window names the sale that waits for its open fabrication order before it counts the rest.
    void procedimentoComOrdemAberta() {
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas << int(comum::vb::OK) << int(comum::vb::OK);
        PastaDadosTeste d;
        d.usaNoPrograma();
        ApontaPara(d);
        {
            auto b = d.abre();
            Documento(*b, "Venda", 1, "2009-05-11", true, true, false, "PAA0001");
            b->executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido) "
                       "VALUES (1, 1, 'FAA0001', '2009-05-12', 0)");
        }
        const QStringList vistos = TransfereNaJanela(falsos);
        QCOMPARE(vistos, (QStringList{"Ordens de fabricação em aberto", "Não existem registros"}));
        QCOMPARE(falsos.mensagens.mostradas.first().texto, TextoVendasRetidas({"PAA0001"}));
        QCOMPARE(Situacao(d, Familia("Venda"), "Codigo", 1), QString("corrente"));
    }

    // A crash anywhere leaves the current database before or after a month's move, and a month file
    // that already held rows before or after its own; the marks go with the first month.
    void queda_data() {
        QTest::addColumn<bool>("doisMeses");
        QTest::newRow("um mês, o banco corrente") << false;
        QTest::newRow("dois meses, o arquivo existente do segundo") << true;
    }
    void queda() {
        QFETCH(bool, doisMeses);
        comum::teste::CasoQueda caso;
        caso.prepara = [doisMeses](PastaDadosTeste& d) {
            auto b = d.abre();
            Documento(*b, "Venda", 2, "2009-06-10", true, true);
            Documento(*b, "Compra", 3, "2009-06-11", true, true);
            Documento(*b, "Venda", 4, "2009-06-12", true, false, /*marca*/ true); // stays, unmarked
            OrdemFabrica(*b, 1, "2009-06-05", true);
            Relatorio(*b, 1, "2009-06-06");
            if (doisMeses) {
                Documento(*b, "Venda", 1, "2009-05-10", true, true);
                auto m = BancoDados::abre(comum::CriaArquivoMorto(PastaMorto(d), 2009, 6));
                m->executa(
                    "INSERT INTO Venda (Codigo, NumeroDocumento, DataDocumento) VALUES (99, '99', '2009-06-01')");
            }
        };
        caso.comando = [](PastaDadosTeste& d) {
            const ResultadoTransferencia r = Transfere(d.arquivoBanco(), PastaMorto(d), Limite);
            if (!r.ok()) throw *r.erro;
        };
        if (doisMeses) caso.arquivo = "Dados/Arquivo Morto/200906morto.mdb";
        caso.tabelas = TabelasDaTransferencia;
        const auto r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // One PC transfers again and again while another saves new settled sales with their rows:
    // every saved sale ends whole in one place, the current database or one month file, once.
    void doisEscritores() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            if (e.escritor == 0) {
                const ResultadoTransferencia r = Transfere(b.arquivo(), PastaMortoDe(b.arquivo()), Limite);
                if (!r.ok()) throw *r.erro;
                return;
            }
            comum::Transacao t(b);
            Documento(b, "Venda", 1000 + e.vez, e.vez % 2 ? "2009-05-20" : "2009-06-20", true, true, false, e.etiqueta);
            t.confirma();
        });
        PastaDadosTeste d;
        {
            auto b = d.abre();
            Documento(*b, "Venda", 1, "2009-05-10", true, true);
            Documento(*b, "Compra", 2, "2009-06-10", true, true);
        }
        const QString falha = escritores.roda(d.arquivoBanco(), [&d](BancoDados&, const auto& execucoes) {
            // Every sale by its document number, with where it and each of its rows are.
            QMap<QString, QStringList> vendas;
            const auto lugares = Lugares(d);
            int noArquivo = 0;
            for (auto it = lugares.begin(); it != lugares.end(); ++it) {
                auto b = BancoDados::abre(it.value());
                QSqlQuery q =
                    b->consulta("SELECT NumeroDocumento, "
                                "(SELECT COUNT(*) FROM VendaPagamentos p WHERE p.Codigo = v.Codigo) || "
                                "(SELECT COUNT(*) FROM VendaProdutos p WHERE p.Codigo = v.Codigo) || "
                                "(SELECT COUNT(*) FROM VendaEntregas p WHERE p.Codigo = v.Codigo) FROM Venda v");
                while (q.next()) {
                    vendas[q.value(0).toString()] << it.key() + ':' + q.value(1).toString();
                    // the other PC's sales, labelled "e1v..."
                    if (it.key() != "corrente" && q.value(0).toString().startsWith('e')) ++noArquivo;
                }
                const int orfas = b->valor("SELECT COUNT(*) FROM VendaEntregas WHERE Codigo NOT IN "
                                           "(SELECT Codigo FROM Venda)")
                                      .toInt();
                if (orfas) return QStringLiteral("%1 entregas sem venda em %2").arg(orfas).arg(it.key());
            }
            if (noArquivo == 0) return QStringLiteral("nenhuma venda do outro PC foi transferida");
            QStringList esperadas{"1"};
            for (const auto& e : execucoes)
                if (e.escritor == 1 && e.ok) esperadas << e.etiqueta;
            for (const QString& n : esperadas) {
                const QStringList onde = vendas.value(n);
                if (onde.size() != 1 || !onde.first().endsWith(":111"))
                    return QStringLiteral("venda %1: %2").arg(n, onde.join(", "));
            }
            for (const auto& e : execucoes)
                if (e.escritor == 1 && !e.ok && vendas.contains(e.etiqueta))
                    return QStringLiteral("venda %1 falhou e ficou gravada").arg(e.etiqueta);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstManutTransfere)
#include "tst_manut_transfere.moc"
