// The monthly archive files: their names, their creation from the model (never replacing a month
// already archived), the move of rows with the caller's bookkeeping in one transaction over both
// files, refusals that lose nothing, and the clean-up that deletes only this program's own dead
// leftovers. The move and the creation also run under the crash harness.
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <QSysInfo>
#include <QtTest>
#include <unistd.h>

using namespace comum;
using namespace comum::teste;

namespace {

QString pastaMorto(const PastaDadosTeste& d) {
    return d.pasta() + QStringLiteral("Dados/Arquivo Morto/");
}

// Receipts and payments over March, April and May 2009; amounts of four decimals on purpose.
void Lancamentos(BancoDados& b) {
    const QList<std::tuple<QString, bool, qint64>> linhas = {
        {"2009-03-02", true, 1000000}, {"2009-03-31", false, 123457}, {"2009-04-10", true, 50001},
        {"2009-04-20", false, 20000},  {"2009-05-05", true, 9999},
    };
    int n = 0;
    for (const auto& [data, entrada, valor] : linhas)
        b.executa("INSERT INTO Ordalim (CodVendaCompra, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                  "VALUES (?, 16, ?, 0, ?, ?, ?, -1)",
                  {n % 2 ? QVariant(700 + n) : QVariant(), QStringLiteral("Lançamento 'n' %1").arg(++n), entrada, valor,
                   QDate::fromString(data, Qt::ISODate)});
    b.executa("UPDATE DadosEmpresa SET SaldoCaixa = 0");
}

// The carried balance: the receipts minus payments about to move, summed in SQL on the stored values.
void Carrega(BancoDados& b, int ano, int mes, const QDate& corte) {
    b.executa("UPDATE DadosEmpresa SET SaldoCaixa = SaldoCaixa + (SELECT coalesce(sum(CASE WHEN Entrada THEN Valor "
              "ELSE -Valor END), 0) FROM Ordalim WHERE YEAR(Data) = ? AND MONTH(Data) = ? AND Data <= ?)",
              {ano, mes, corte});
}

int MoveMes(BancoDados& b, const QString& pasta, int ano, int mes, const QDate& corte,
            const std::function<void(BancoDados&)>& extra = {}) {
    const QString arquivo = CriaArquivoMorto(pasta, ano, mes);
    return MoveParaArquivoMorto(b, arquivo, "Ordalim", "YEAR(Data) = ? AND MONTH(Data) = ? AND Data <= ?",
                                {ano, mes, corte}, [&](BancoDados& x) {
                                    Carrega(x, ano, mes, corte);
                                    if (extra) extra(x);
                                });
}

QStringList Linhas(BancoDados& b, const QString& tabela = "Ordalim") {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT * FROM " + tabela + " ORDER BY Codigo");
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        r << c.join('|');
    }
    return r;
}

QStringList LinhasDoArquivo(const QString& arquivo) {
    auto b = BancoDados::abre(arquivo);
    return Linhas(*b);
}

qint64 Saldo(BancoDados& b) {
    return b.valor("SELECT SaldoCaixa FROM DadosEmpresa").toLongLong();
}

qint64 PidMorto() {
    QProcess p;
    p.start("true", {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

void Cria(const QString& arquivo, const QByteArray& conteudo = "x") {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QString Maquina() {
    QString nome = QSysInfo::machineHostName();
    nome.replace(QRegularExpression("[^A-Za-z0-9-]"), "_");
    return nome.isEmpty() ? QStringLiteral("pc") : nome;
}

} // namespace

class TstArquivoMorto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nomes_data() {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("nome");
        QTest::newRow("janeiro leva o zero") << 2009 << 1 << "200901morto.mdb";
        QTest::newRow("setembro leva o zero") << 2009 << 9 << "200909morto.mdb";
        QTest::newRow("outubro com dois dígitos") << 2009 << 10 << "200910morto.mdb";
        QTest::newRow("dezembro") << 2010 << 12 << "201012morto.mdb";
    }
    void nomes() {
        QFETCH(int, ano);
        QFETCH(int, mes);
        QFETCH(QString, nome);
        QCOMPARE(NomeArquivoMorto(ano, mes), nome);
        QCOMPARE(CaminhoArquivoMorto("/x/Arquivo Morto/", ano, mes), "/x/Arquivo Morto/" + nome);
    }

    // The month file comes from the model, and a second transfer to the same month appends.
    void criaDoModeloEAcrescenta() {
        PastaDadosTeste d;
        auto b = d.abre();
        Lancamentos(*b);
        const QStringList antes = Linhas(*b);

        QCOMPARE(MoveMes(*b, pastaMorto(d), 2009, 3, QDate(2009, 3, 15)), 1);
        const QString marco = pastaMorto(d) + "200903morto.mdb";
        QVERIFY(QFileInfo::exists(marco));
        QCOMPARE(LinhasDoArquivo(marco), antes.mid(0, 1));
        // Every column kept: code, posted sale, history with quotes, four-decimal amount, date, mark.
        QCOMPARE(Linhas(*b), antes.mid(1));
        QCOMPARE(Saldo(*b), 1000000);

        // Later the rest of March: the file is opened again, not made anew.
        QCOMPARE(CriaArquivoMorto(pastaMorto(d), 2009, 3), marco);
        QCOMPARE(MoveMes(*b, pastaMorto(d), 2009, 3, QDate(2009, 5, 31)), 1);
        QCOMPARE(LinhasDoArquivo(marco), antes.mid(0, 2));
        QCOMPARE(Saldo(*b), 1000000 - 123457);
        // Nothing left attached: a plain transaction and a further move work.
        QCOMPARE(MoveMes(*b, pastaMorto(d), 2009, 4, QDate(2009, 4, 30)), 2);
        QCOMPARE(Linhas(*b), antes.mid(4));
        QCOMPARE(Saldo(*b), 1000000 - 123457 + 50001 - 20000);
        QVERIFY(b->valor("SELECT count(*) FROM pragma_database_list WHERE name = 'arqmorto'").toInt() == 0);
    }

    // Several tables into one month at once: the children go by their parent's condition, even
    // when the parent's rows are copied first and deleted last; one table the file lacks moves nothing.
    void variasTabelas() {
        PastaDadosTeste d;
        auto b = d.abre();
        b->executa("INSERT INTO Venda (Codigo, NumeroDocumento, DataDocumento, Entregue, Quitado) VALUES "
                   "(1, '0000001', '2009-06-15', -1, -1), (2, '0000002', '2009-06-20', 0, -1)");
        b->executa("INSERT INTO VendaPagamentos (Codigo, NumeroDup) VALUES (1, '1/2'), (1, '2/2'), (2, '1/1')");
        b->executa("INSERT INTO VendaEntregas (Codigo, DataEntrega) VALUES (1, '2009-07-02')");
        const QString onde = "Entregue <> 0 AND Quitado <> 0 AND DataDocumento < ?";
        const QString filhos = "Codigo IN (SELECT Codigo FROM main.Venda WHERE " + onde + ")";
        const QVariantList limite{QDate(2009, 7, 1)};
        const QString junho = CriaArquivoMorto(pastaMorto(d), 2009, 6);
        const QList<TabelaMorta> tabelas{{"Venda", onde, limite},
                                         {"VendaPagamentos", filhos, limite},
                                         {"VendaEntregas", filhos, limite}};
        QCOMPARE(MoveParaArquivoMorto(*b, junho, tabelas), (QList<int>{1, 2, 1}));
        QCOMPARE(b->valor("SELECT group_concat(Codigo) FROM Venda").toString(), "2");
        QCOMPARE(b->valor("SELECT count(*) FROM VendaPagamentos WHERE Codigo = 1").toInt(), 0);
        QCOMPARE(b->valor("SELECT count(*) FROM VendaEntregas").toInt(), 0);
        {
            auto arq = BancoDados::abre(junho);
            QCOMPARE(arq->valor("SELECT count(*) FROM VendaPagamentos WHERE Codigo = 1").toInt(), 2);
            QCOMPARE(arq->valor("SELECT DataEntrega FROM VendaEntregas").toString(), "2009-07-02");
        }

        // the second sale settles; the month file has lost one of the tables: nothing moves
        b->executa("UPDATE Venda SET Entregue = -1 WHERE Codigo = 2");
        {
            auto arq = BancoDados::abre(junho);
            arq->executa("DROP TABLE VendaEntregas");
        }
        try {
            MoveParaArquivoMorto(*b, junho, tabelas);
            QFAIL("a month file without one of the tables was accepted");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.numero(), 3078);
        }
        QCOMPARE(b->valor("SELECT count(*) FROM Venda").toInt(), 1);
        QCOMPARE(b->valor("SELECT count(*) FROM VendaPagamentos").toInt(), 1);
        auto arq = BancoDados::abre(junho);
        QCOMPARE(arq->valor("SELECT count(*) FROM Venda").toInt(), 1);
    }

    // A month that fails leaves everything of that month as it was; the months before stay moved
    // and counted, so the book and the carried balance always agree.
    void falhaNoMeio_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("erro");
        QTest::newRow("arquivo que não é banco") << 0 << 3049;
        QTest::newRow("banco sem a tabela") << 1 << 3078;
        QTest::newRow("arquivo somente leitura") << 2 << 3051;
        QTest::newRow("escrituração falha") << 3 << 3000;
        QTest::newRow("tabela do arquivo sem uma coluna") << 4 << 3078;
    }
    void falhaNoMeio() {
        QFETCH(int, caso);
        QFETCH(int, erro);
        PastaDadosTeste d;
        auto b = d.abre();
        Lancamentos(*b);
        const QStringList antes = Linhas(*b);
        const QString abril = pastaMorto(d) + "200904morto.mdb";
        QByteArray bytesAbril;
        if (caso == 0) Cria(abril, QByteArray(4096, 'z'));
        if (caso == 1 || caso == 4) {
            auto a = BancoDados::abre(abril, true);
            a->executa(caso == 1 ? "CREATE TABLE Outra (X INTEGER)"
                                 : "CREATE TABLE Ordalim (Codigo INTEGER, Categoria INTEGER, Historico TEXT, "
                                   "Divisao INTEGER, Entrada INTEGER, Valor INTEGER, Data TEXT, Marca INTEGER)");
        }
        if (caso == 2) {
            QFile::copy(d.arquivoModelo(), abril);
            QFile::setPermissions(abril, QFileDevice::ReadOwner | QFileDevice::ReadUser);
            if (::access(QFile::encodeName(abril).constData(), W_OK) == 0)
                QSKIP("running as root: nothing is read-only");
        }
        {
            QFile f(abril);
            if (f.open(QIODevice::ReadOnly)) bytesAbril = f.readAll();
        }

        QCOMPARE(MoveMes(*b, pastaMorto(d), 2009, 3, QDate(2009, 12, 31)), 2);
        const int n = NumeroDoErro([&] {
            MoveMes(*b, pastaMorto(d), 2009, 4, QDate(2009, 12, 31), [caso](BancoDados&) {
                if (caso == 3) throw ErroBanco(3000, "falha simulada");
            });
        });
        QCOMPARE(n, erro);
        QCOMPARE(Linhas(*b), antes.mid(2));
        QCOMPARE(Saldo(*b), 1000000 - 123457);
        QCOMPARE(LinhasDoArquivo(pastaMorto(d) + "200903morto.mdb"), antes.mid(0, 2));
        if (!bytesAbril.isEmpty()) {
            QFile f(abril);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytesAbril);
        } else {
            QCOMPARE(LinhasDoArquivo(abril), QStringList());
        }
        // The connection carries on: May moves.
        QCOMPARE(MoveMes(*b, pastaMorto(d), 2009, 5, QDate(2009, 12, 31)), 1);
        QCOMPARE(Saldo(*b), 1000000 - 123457 + 9999);
    }

    void refusals_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("erro");
        QTest::newRow("sem o modelo") << 0 << 3024;
        QTest::newRow("sem a pasta do arquivo morto") << 1 << 3044;
        QTest::newRow("dentro de uma transação") << 2 << 3000;
    }
    void refusals() {
        QFETCH(int, caso);
        QFETCH(int, erro);
        PastaDadosTeste d;
        auto b = d.abre();
        Lancamentos(*b);
        const QStringList antes = Linhas(*b);
        if (caso == 0) QFile::remove(d.arquivoModelo());
        QString pasta = pastaMorto(d);
        if (caso == 1) pasta = d.pasta() + "Dados/Sem Pasta/";
        const int n = NumeroDoErro([&] {
            if (caso == 2) {
                Transacao t(*b);
                MoveMes(*b, pasta, 2009, 3, QDate(2009, 3, 31));
                t.confirma();
            } else {
                MoveMes(*b, pasta, 2009, 3, QDate(2009, 3, 31));
            }
        });
        QCOMPARE(n, erro);
        QCOMPARE(Linhas(*b), antes);
        if (caso != 2) QVERIFY(!QFileInfo::exists(pasta + "200903morto.mdb"));
    }

    // Only this PC's copies whose program has ended go; another PC's copy in progress, this
    // program's own live one and anybody's other temporary files stay.
    void apagaSoAsPropriasSobras() {
        PastaDadosTeste d;
        const QString p = pastaMorto(d);
        const QString eu = Maquina();
        const QString morta = QString(".~200903morto.mdb.%1.%2.tmp").arg(eu).arg(PidMorto());
        const QString viva = QString(".~200904morto.mdb.%1.%2.tmp").arg(eu).arg(qint64(::getpid()));
        const QString outroPc = QString(".~200903morto.mdb.outro-pc-%1.%2.tmp").arg(eu).arg(PidMorto());
        const QStringList ficam = {viva, outroPc, "alheio.tmp", "~200903morto.mdb.tmp", "200903morto.mdb.tmp"};
        for (const QString& nome : ficam + QStringList{morta})
            Cria(p + nome);
        Cria(d.pasta() + "Dados/programa.tmp");

        CriaArquivoMorto(p, 2009, 3);
        QVERIFY(!QFileInfo::exists(p + morta));
        for (const QString& nome : ficam)
            QVERIFY2(QFileInfo::exists(p + nome), qPrintable(nome));
        QVERIFY(QFileInfo::exists(d.pasta() + "Dados/programa.tmp"));
        // The copy left nothing of its own behind.
        const QStringList restos = QDir(p).entryList({".~*"}, QDir::Files | QDir::Hidden);
        QCOMPARE(restos.size(), 2);
    }

    // Wherever the program dies, the month file holds the rows before or after the move ...
    void queda_arquivoDoMes() {
        CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) {
            auto b = d.abre();
            Lancamentos(*b);
            MoveMes(*b, pastaMorto(d), 2009, 3, QDate(2009, 3, 15));
        };
        caso.comando = [](PastaDadosTeste& d) {
            auto b = d.abre();
            MoveMes(*b, pastaMorto(d), 2009, 3, QDate(2009, 3, 31));
        };
        caso.arquivo = "Dados/Arquivo Morto/200903morto.mdb";
        caso.tabelas = {"Ordalim"};
        const auto r = VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
    // ... and the book with its carried balance before or after, the month file made on the way.
    void queda_livro() {
        CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) {
            auto b = d.abre();
            Lancamentos(*b);
        };
        caso.comando = [](PastaDadosTeste& d) {
            auto b = d.abre();
            MoveMes(*b, pastaMorto(d), 2009, 4, QDate(2009, 4, 30));
        };
        caso.tabelas = {"Ordalim", "DadosEmpresa"};
        const auto r = VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstArquivoMorto)
#include "tst_arquivo_morto.moc"
