// The people save on a failing disk: a read-only data file, a full disk, a journal that cannot
// grow, the database file deleted or replaced under the running program. Each gives the engine's
// number and its Portuguese description, and loses nothing saved before; in the window, the save's
// error box shows no English and the edit stays open with what the user typed.
#include "core/BancoDados.h"
#include "core/GravandoPessoa.h"
#include "core/Programa.h"
#include "core/TextoWindows.h"
#include "testing/FalhasDisco.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/Clientes.h"
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSqlRecord>
#include <QtTest>
#include <cstdio>

using comum::BancoDados;
using comum::ErroBanco;
using comum::teste::Imutavel;
using comum::teste::LimiteDeArquivo;
using namespace pessoas;

namespace {

const QString SomenteLeitura = "Não é possível atualizar. O banco de dados ou o objeto é somente leitura.";
const QString DiscoCheio = "Não há espaço suficiente no disco.";
const QString Movido = "Erro de disco ou de rede: o arquivo do banco de dados foi apagado, movido ou substituído "
                       "enquanto o programa estava aberto.";

// The person saved before the failure, every column the save writes.
Pessoa Salva() {
    Pessoa p;
    p.nome = "Ana Salva";
    p.atividade = "Olaria";
    p.fone = "(41) 3333-4444";
    p.cgc = "12.345.678/0001-90";
    p.com.endereco = "Rua das Flores, 10";
    p.com.cidade = "Curitiba";
    p.com.estado = "PR";
    p.com.memo = "cliente antiga";
    return p;
}

// A person with every text at its column's full length, so a few rows fill a page.
Pessoa Cheia(const QString& nome) {
    Pessoa p;
    p.nome = nome;
    p.atividade = "Ramo Novo";
    p.fone = p.fax = QString(18, '1');
    p.cgc = p.ie = QString(20, '2');
    p.email = p.url = QString(42, 'e');
    for (Endereco* e : {&p.com, &p.res}) {
        e->endereco = QString(42, 'r');
        e->bairro = e->contato = QString(32, 'b');
        e->cep = QString(10, '8');
        e->cidade = "Cidade Nova";
        e->memo = QString(255, 'm');
    }
    return p;
}

// What the database holds of people, activities and cities, to compare before and after.
QStringList Conteudo(BancoDados& b) {
    QStringList r;
    for (const char* sql : {"SELECT Codigo, Tipo, Nome, Atividade, Fone, CGC, EndCom, CidadeCom, EstadoCom, MemoCom, "
                            "MemoRes FROM Clientes ORDER BY Codigo",
                            "SELECT Codigo, Tipo, Nome FROM Atividades ORDER BY Codigo",
                            "SELECT Codigo, Nome, Estado FROM Cidades ORDER BY Codigo"}) {
        QSqlQuery q = b.consulta(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList linha;
            for (int i = 0; i < q.record().count(); ++i)
                linha << q.value(i).toString();
            r << linha.join('|');
        }
    }
    return r;
}

} // namespace

class TstFalhasDisco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravando_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("altera");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("read-only file, new person") << "somente leitura" << false << 3027 << SomenteLeitura;
        QTest::newRow("read-only file, altered person") << "somente leitura" << true << 3027 << SomenteLeitura;
        QTest::newRow("disk full while people are added") << "disco cheio" << false << 3026 << DiscoCheio;
        QTest::newRow("journal cannot grow") << "diario" << false << 3026 << DiscoCheio;
        QTest::newRow("file deleted under the program") << "apagado" << false << 3043 << Movido;
        QTest::newRow("file replaced under the program") << "substituido" << true << 3043 << Movido;
    }
    void gravando() {
        QFETCH(QString, caso);
        QFETCH(bool, altera);
        QFETCH(int, numero);
        QFETCH(QString, descricao);
        comum::teste::PastaDadosTeste dados;
        const QString arquivo = dados.arquivoBanco();
        const qint64 codigo = GravandoPessoa(*dados.abre(), 0, Salva()).codigo;
        QStringList antes = Conteudo(*dados.abre());
        const QString copia = dados.pasta() + "copia.mdb";
        QVERIFY(QFile::copy(arquivo, copia));

        std::unique_ptr<Imutavel> imutavel;
        if (caso == "somente leitura") {
            imutavel = std::make_unique<Imutavel>(arquivo);
            if (!imutavel->ok()) QSKIP("chattr +i is not available here");
        }
        auto banco = dados.abre();
        Pessoa p = Cheia(altera ? QStringLiteral("Ana Salva") : QStringLiteral("Bruno Novo"));
        p.codigo = altera ? codigo : 0;
        std::unique_ptr<LimiteDeArquivo> limite;
        if (caso == "disco cheio")
            limite = std::make_unique<LimiteDeArquivo>(QFileInfo(arquivo).size());
        else if (caso == "diario")
            limite = std::make_unique<LimiteDeArquivo>(1024);
        else if (caso == "apagado")
            QVERIFY(QFile::remove(arquivo));
        else if (caso == "substituido")
            QCOMPARE(std::rename(QFile::encodeName(copia), QFile::encodeName(arquivo)), 0);

        ErroBanco erro(0, QString());
        // The file may not grow: the office goes on adding people until one needs a new page.
        for (int i = 1; i <= 100 && erro.numero() == 0; ++i) {
            try {
                GravandoPessoa(*banco, 0, p);
                if (caso != "disco cheio") break;
                antes = Conteudo(*dados.abre());
                p = Cheia(QStringLiteral("Pessoa %1").arg(i));
            } catch (const ErroBanco& e) {
                erro = e;
            }
        }
        limite.reset();
        imutavel.reset();
        QCOMPARE(erro.numero(), numero);
        QCOMPARE(erro.descricao(), descricao);
        QVERIFY(!erro.detalhe().isEmpty());
        QCOMPARE(banco->nivelTransacao(), 0);
        // No journal left beside the file for the next program to replay into it.
        QVERIFY(!QFile::exists(arquivo + "-journal"));
        if (caso == "apagado") {
            QVERIFY(!QFile::exists(arquivo));
            return;
        }
        auto depois = BancoDados::abre(arquivo);
        QCOMPARE(depois->valor("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(Conteudo(*depois), antes);
        // Once the disk has room again the same connection saves (a connection opened read-only or
        // to a file replaced under it stays as it is).
        if (caso == "substituido" || caso == "somente leitura") return;
        p.codigo = 0;
        p.nome = "De Volta";
        p.com.memo = "de volta";
        GravandoPessoa(*banco, 0, p);
        QCOMPARE(depois->valor("SELECT COUNT(*) FROM Clientes WHERE MemoCom = 'de volta'").toInt(), 1);
    }

    // The registry on a read-only Empresa.mdb starts, and its first save says so in Portuguese; the
    // engine's English text is in the error log only, after the Portuguese one.
    void janelaSomenteLeitura() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        dados.abre()->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (0, 'Ana Salva', 0)");
        Imutavel imutavel(dados.arquivoBanco());
        if (!imutavel.ok()) QSKIP("chattr +i is not available here");
        dados.usaNoPrograma();
        QVERIFY(comum::programa().banco->somenteLeitura());
        comum::programa().identidade.executavel = QStringLiteral("Duvavoza");
        auto janela = std::make_unique<Clientes>();
        janela->Carrega();
        QCOMPARE(janela->Texto(0)->text(), QString("Ana Salva"));

        janela->Menu()->Acao("ID_Incluir")->trigger();
        QTest::keyClicks(janela->Combo(0)->editor(), "Bruno");
        janela->Menu()->Acao("ID_Gravar")->trigger();

        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        const auto& m = falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QString("Tratamento de Erros"));
        QVERIFY2(m.texto.endsWith("Rotina em que houve o erro: Gravando\rVersão 4.0.1\rErro número: 3027\r"
                                  "Descrição: " +
                                  SomenteLeitura),
                 qPrintable(m.texto));
        const QStringList log = comum::LeLinhas(dados.pasta() + "Dados/Erros.txt");
        QVERIFY2(log.contains("Descrição: " + SomenteLeitura + " [SQLite 8: attempt to write a readonly database]"),
                 qPrintable(log.join('\n')));
        // The edit stays open with what was typed, and the file holds what it held.
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(janela->Combo(0)->Texto(), QString("Bruno"));
        QCOMPARE(comum::programa().banco->valor("SELECT COUNT(*) FROM Clientes").toInt(), 1);

        janela.reset();
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
    }
};

QTEST_MAIN(TstFalhasDisco)
#include "tst_falhas_disco.moc"
