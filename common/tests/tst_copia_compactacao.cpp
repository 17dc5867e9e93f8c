// A start that finds the database missing and a compaction's copy (Empresa.new) beside it: a sound
// copy of the system is put back, any other is kept under a dated name, the user is told and
// Erros.txt keeps it; never a blank database over the office's data. Also two PCs starting at
// once, and the start killed at each of its writes.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/TesteBanco.h"
#include "core/TextoWindows.h"
#include "core/UsoBanco.h"
#include "core/Verificacao.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include "ui/Inicio.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace comum;
using comum::teste::PastaDadosTeste;

namespace {

const QString TituloRecuperado = "Banco de Dados Recuperado";
const QString TituloDefeito = "Cópia da Compactação com Defeito";
const QString TituloImproprio = "Arquivo não existe ou impróprio";

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Novo(const PastaDadosTeste& dados) {
    return dados.pasta() + "Dados/Empresa.new";
}

void Marca(BancoDados& banco, const QString& marca) {
    banco.executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES (?, 'PE', 0)", {marca});
}

QString MarcaDe(BancoDados& banco) {
    return banco.valor("SELECT Nome FROM Cidades WHERE Nome LIKE 'marca %' ESCAPE '\\'").toString();
}

// The copy a compaction makes (one snapshot, no free pages), of the folder's database marked as
// the copy; with semOriginal the compaction stopped after the database itself went.
void FazCopia(const PastaDadosTeste& dados, bool semOriginal) {
    {
        auto banco = dados.abre();
        Marca(*banco, "marca da cópia");
        banco->executa("VACUUM INTO ?", {Novo(dados)});
        banco->executa("DELETE FROM Cidades WHERE Nome = 'marca da cópia'");
        Marca(*banco, "marca do original");
    }
    if (semOriginal) QFile::remove(dados.arquivoBanco());
}

// The last page overwritten: a copy the machine's crash cut short.
bool DanificaUltimaPagina(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const qint64 pagina = 4096;
    f.seek(f.size() - pagina);
    return f.write(QByteArray(int(pagina), '\xA5')) == pagina;
}

// Dados/ without the lock file every start makes and the error log.
QStringList ArquivosDados(const PastaDadosTeste& dados) {
    QStringList r = QDir(dados.pasta() + "Dados").entryList(QDir::Files, QDir::Name);
    r.removeAll("Empresa.uso");
    r.removeAll("Erros.txt");
    return r;
}

QStringList Titulos(const teste::MensagensFalsas& m) {
    QStringList r;
    for (const auto& x : m.mostradas)
        r << x.titulo;
    return r;
}

// The exit codes of the children once they ended, smallest first; -1 for one killed.
QList<int> Saidas(const QList<pid_t>& filhos) {
    QList<int> r;
    for (pid_t filho : filhos) {
        int estado = 0;
        r << (waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1);
    }
    std::sort(r.begin(), r.end());
    return r;
}

const QRegularExpression NomeDatado("^Empresa 2009-08-31 14-05-00\\.new$");

// A child's start: its messages answered as the fakes answer them, except that "Banco de Dados
// Recuperado" stays open until `fechaQuando` has a byte to read (the other PC's start ended), or
// for 60 s at most; each title shown goes to `titulos`.
class MensagemAberta : public teste::MensagensFalsas {
public:
    int fechaQuando = -1;
    bool fechouPeloOutro = false;
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        if (titulo == TituloRecuperado && fechaQuando >= 0) {
            pollfd p{fechaQuando, POLLIN, 0};
            fechouPeloOutro = ::poll(&p, 1, 60000) == 1;
        }
        return teste::MensagensFalsas::MsgBox(texto, estilo, titulo);
    }
};

// How a child's start ended, as its exit code: the start ready on the copy's data, with or
// without the message of the recovery, else what went wrong.
enum SaidaInicio {
    AbriuRecuperando = 10,  // put the copy back; the other start ended while the message was open
    AbriuSemMensagem = 11,  // opened the file another start put back, no message
    Recusado = 20,          // the start failed
    OutraMarca = 21,        // opened another database than the copy
    MensagemSegurou = 22,   // the other start could not end while the message was open
    MensagemInesperada = 23 // some other message
};

} // namespace

class TstCopiaCompactacao : public QObject {
    Q_OBJECT

    const IdentidadePrograma id{"Livro Caixa", "Ordalim", "Ajuda\\Contas.chm", "Módulo Livro Caixa"};

    // The program folder beside the data folder, its Caminho.dad naming the data folder.
    static OpcoesInicio Instala(const PastaDadosTeste& dados) {
        const QString prog = dados.pasta() + "Programas/";
        QDir().mkpath(prog);
        GravaLinhasWindows(prog + "Caminho.dad", {dados.pasta()});
        return {{}, prog, {}};
    }

private Q_SLOTS:
    void cleanup() {
        programa().banco.reset();
        DesmarcaBancoEmUso(programa().CaminhoBanco);
        LiberaUsoBanco();
        QDir::setCurrent(QDir::tempPath());
    }

    void inicioComCopia_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("marca"); // the data the run opened
        const int pronto = int(ResultadoInicio::Pronto);
        const int recusado = int(ResultadoInicio::BancoRecusado);
        QTest::newRow("cópia completa volta a ser o banco")
            << "completa" << pronto << QStringList{TituloRecuperado} << "marca da cópia";
        QTest::newRow("cópia só de leitura volta e aceita gravação")
            << "só leitura" << pronto << QStringList{TituloRecuperado} << "marca da cópia";
        QTest::newRow("cópia danificada na última página fica guardada")
            << "danificada" << recusado << QStringList{TituloDefeito, TituloImproprio} << "";
        QTest::newRow("banco de outro sistema fica guardado")
            << "alheia" << recusado << QStringList{TituloDefeito, TituloImproprio} << "";
        QTest::newRow("cópia de 0 bytes fica guardada")
            << "vazia" << recusado << QStringList{TituloDefeito, TituloImproprio} << "";
        QTest::newRow("com o banco presente a cópia não é tocada")
            << "as duas" << pronto << QStringList{} << "marca do original";
    }
    void inicioComCopia() {
        QFETCH(QString, caso);
        QFETCH(int, resultado);
        QFETCH(QStringList, titulos);
        QFETCH(QString, marca);
        teste::InstalaFalsos falsos;
        PastaDadosTeste dados;
        const QString novo = Novo(dados);
        FazCopia(dados, caso != "as duas");
        if (caso == "danificada") QVERIFY(DanificaUltimaPagina(novo));
        if (caso == "alheia") {
            QFile::remove(novo);
            BancoDados::abre(novo, true)->executa("CREATE TABLE Fotos (Nome TEXT)");
        }
        if (caso == "vazia") {
            QFile f(novo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        if (caso == "só leitura") QVERIFY(QFile::setPermissions(novo, QFile::ReadOwner | QFile::ReadGroup));
        const QByteArray copia = Conteudo(novo);

        QCOMPARE(int(PreparaInicio(id, Instala(dados))), resultado);
        QCOMPARE(Titulos(falsos.mensagens), titulos);
        const QString log = QString::fromLatin1(Conteudo(dados.pasta() + "Dados/Erros.txt"));
        const QStringList arquivos = ArquivosDados(dados);
        if (resultado == int(ResultadoInicio::Pronto)) {
            QCOMPARE(MarcaDe(*programa().banco), marca);
            if (caso == "as duas") {
                QCOMPARE(arquivos, (QStringList{"Empresa.mdb", "Empresa.new"}));
                QCOMPARE(Conteudo(novo), copia);
                QVERIFY(log.isEmpty());
            } else {
                QCOMPARE(arquivos, QStringList{"Empresa.mdb"});
                QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Information));
                QVERIFY(log.contains("Recuperando a c"));
                QVERIFY(QFile::permissions(dados.arquivoBanco()) & QFile::WriteOwner);
                programa().banco->executa("DELETE FROM Cidades WHERE Nome = 'marca da cópia'");
            }
        } else {
            // the copy, byte for byte, under a dated name; no blank file in its place
            QCOMPARE(arquivos.size(), 1);
            QVERIFY2(NomeDatado.match(arquivos.first()).hasMatch(), qPrintable(arquivos.first()));
            QCOMPARE(Conteudo(dados.pasta() + "Dados/" + arquivos.first()), copia);
            QVERIFY(falsos.mensagens.mostradas.first().texto.contains(arquivos.first()));
            QCOMPARE(falsos.mensagens.mostradas.first().icone(), int(vb::Critical));
            QVERIFY(log.contains(arquivos.first()));
            QVERIFY(!programa().banco);
        }
    }

    // Two PCs start at once after the crash: one puts the copy back, the other waits for it and
    // opens what it put back; nothing is left over and nothing is kept twice.
    void duasPartidasAoMesmoTempo() {
        for (int vez = 0; vez < 5; ++vez) {
            teste::InstalaFalsos falsos;
            PastaDadosTeste dados;
            FazCopia(dados, true);
            int largada[2];
            QVERIFY(pipe(largada) == 0);
            pid_t filhos[2];
            for (pid_t& filho : filhos) {
                filho = fork();
                if (filho == 0) {
                    ::close(largada[1]);
                    char c;
                    (void)::read(largada[0], &c, 1);
                    QString recuperado;
                    const auto r = RecuperaCopiaDaCompactacao(dados.pasta() + "Dados/empresa.mdb", &recuperado);
                    int saida = 10 + int(r);
                    try {
                        if (MarcaDe(*BancoDados::abre(dados.arquivoBanco())) != "marca da cópia") saida = 1;
                    } catch (...) {
                        saida = 2;
                    }
                    _exit(saida);
                }
            }
            ::close(largada[0]);
            ::close(largada[1]);
            QCOMPARE(Saidas({filhos[0], filhos[1]}),
                     (QList<int>{10 + int(CopiaDaCompactacao::Nenhuma), 10 + int(CopiaDaCompactacao::Recuperada)}));
            QCOMPARE(ArquivosDados(dados), QStringList{"Empresa.mdb"});
        }
    }

    // The whole start of two programs on two PCs at once after the crash, as each program starts
    // (with and without its own message for a missing file): one puts the copy back and shows
    // "Banco de Dados Recuperado"; the other, whose path was spelled while the file was missing,
    // opens the file put back while that message is still open. Also a start while another PC is
    // checking the copy and putting it back.
    void duasPartidasDoPrograma_data() {
        QTest::addColumn<bool>("avisaBancoAusente");
        QTest::addColumn<bool>("durante"); // the other PC is already putting the copy back
        QTest::newRow("Rezove, ao mesmo tempo") << true << false;
        QTest::newRow("Quiroza, ao mesmo tempo") << false << false;
        QTest::newRow("Rezove, enquanto a cópia volta") << true << true;
        QTest::newRow("Quiroza, enquanto a cópia volta") << false << true;
    }
    void duasPartidasDoPrograma() {
        QFETCH(bool, avisaBancoAusente);
        QFETCH(bool, durante);
        IdentidadePrograma programa_ = id;
        programa_.avisaBancoAusente = avisaBancoAusente;
        const int vezes = durante ? 1 : 3;
        for (int vez = 0; vez < vezes; ++vez) {
            PastaDadosTeste dados;
            const OpcoesInicio opcoes = Instala(dados);
            FazCopia(dados, true);
            int largada[2];
            int fim[2][2];
            QVERIFY(pipe(largada) == 0);
            QVERIFY(pipe(fim[0]) == 0 && pipe(fim[1]) == 0);
            const auto inicia = [&](int i) {
                ::close(largada[1]);
                char c;
                (void)::read(largada[0], &c, 1);
                teste::InstalaFalsos falsos;
                MensagemAberta mensagens;
                mensagens.fechaQuando = fim[1 - i][0];
                Servicos s = servicos();
                s.mensagens = &mensagens;
                instalaServicos(s);
                const ResultadoInicio r = PreparaInicio(programa_, opcoes);
                (void)::write(fim[i][1], "x", 1);
                int saida = Recusado;
                if (r == ResultadoInicio::Pronto) {
                    const QStringList titulos = Titulos(mensagens);
                    if (MarcaDe(*programa().banco) != "marca da cópia")
                        saida = OutraMarca;
                    else if (titulos.isEmpty())
                        saida = AbriuSemMensagem;
                    else if (titulos != QStringList{TituloRecuperado})
                        saida = MensagemInesperada;
                    else
                        saida = mensagens.fechouPeloOutro ? AbriuRecuperando : MensagemSegurou;
                    programa().banco.reset();
                }
                _exit(saida);
            };
            QList<pid_t> filhos;
            // a check that fails leaves no process waiting behind it
            struct Soltos {
                QList<pid_t> pids;
                ~Soltos() {
                    for (pid_t p : pids)
                        if (waitpid(p, nullptr, WNOHANG) == 0) {
                            kill(p, SIGKILL);
                            waitpid(p, nullptr, 0);
                        }
                }
            } soltos;
            // The other PC, a process of its own, holds the recovery while it checks the copy; it puts
            // the copy back under the copy's spelling and lets go once the start is waiting.
            int segura[2];
            int solta[2];
            QVERIFY(pipe(segura) == 0 && pipe(solta) == 0);
            pid_t outroPC = -1;
            if (durante) {
                outroPC = fork();
                if (outroPC == 0) {
                    ::close(largada[0]);
                    ::close(largada[1]);
                    {
                        TravaRecuperacao trava(dados.arquivoBanco());
                        (void)::write(segura[1], "x", 1);
                        char c;
                        (void)::read(solta[0], &c, 1);
                        _exit(QFile::rename(Novo(dados), dados.arquivoBanco()) ? 0 : 1);
                    }
                }
                char c;
                QCOMPARE(::read(segura[0], &c, 1), ssize_t(1));
                soltos.pids << outroPC;
            }
            for (int i = 0; i < (durante ? 1 : 2); ++i) {
                const pid_t filho = fork();
                if (filho == 0) inicia(i);
                filhos << filho;
                soltos.pids << filho;
            }
            ::close(largada[0]);
            ::close(largada[1]);
            if (durante) {
                // the start waits for the other PC
                const auto espera = [&] {
                    return Conteudo(QString("/proc/%1/wchan").arg(filhos.first())) == "fcntl_setlk";
                };
                QTRY_VERIFY_WITH_TIMEOUT(espera(), 30000);
                (void)::write(solta[1], "x", 1);
                int estado = 0;
                QCOMPARE(waitpid(outroPC, &estado, 0), outroPC);
                QVERIFY(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
            }
            for (int p : {segura[0], segura[1], solta[0], solta[1]})
                ::close(p);
            const QList<int> saidas = Saidas(filhos);
            for (auto& p : fim) {
                ::close(p[0]);
                ::close(p[1]);
            }
            const QList<int> esperadas =
                durante ? QList<int>{AbriuSemMensagem} : QList<int>{AbriuRecuperando, AbriuSemMensagem};
            QCOMPARE(saidas, esperadas);
            QCOMPARE(ArquivosDados(dados), QStringList{"Empresa.mdb"});
        }
    }

    // Killed at each write of the start's test: the database is missing with the copy intact (the
    // next start puts it back) or it is the copy, whole.
    void inicioMortoComCopia() {
        teste::CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& dados) { FazCopia(dados, true); };
        caso.comando = [](PastaDadosTeste& dados) {
            if (TestaBanco(dados.pasta() + "Dados/empresa.mdb") != 0) throw ErroBanco(3024, "não recuperado");
        };
        const auto r = teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // A run killed in the middle of a write leaves a hot journal: the next start rolls it back and
    // opens the database as it was before that write, without a message.
    void inicioDepoisDeEscritaInterrompida() {
        teste::InstalaFalsos falsos;
        PastaDadosTeste dados;
        const int antes = dados.abre()->valor("SELECT count(*) FROM Cidades").toInt();
        const pid_t filho = fork();
        if (filho == 0) {
            auto banco = BancoDados::abre(dados.arquivoBanco());
            // a small cache makes the write reach the file before its commit
            banco->executa("PRAGMA cache_size = 10");
            banco->executa("BEGIN");
            for (int i = 0; i < 20000; ++i)
                banco->executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES (?, 'PE', 0)",
                               {QString("Cidade %1").arg(i)});
            _exit(0);
        }
        int estado = 0;
        QCOMPARE(waitpid(filho, &estado, 0), filho);
        QVERIFY(QFileInfo::exists(dados.arquivoBanco() + "-journal"));
        QCOMPARE(PreparaInicio(id, Instala(dados)), ResultadoInicio::Pronto);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(programa().banco->valor("SELECT count(*) FROM Cidades").toInt(), antes);
        QVERIFY(programa().banco->integro());
        QVERIFY(!QFileInfo::exists(dados.arquivoBanco() + "-journal"));
    }

    // A start killed while its one repair rebuilds the file leaves the damaged database under its
    // name, which the next start repairs; never no database at all.
    void inicioMortoDuranteOReparo() {
        teste::InstalaFalsos falsos;
        PastaDadosTeste dados;
        {
            auto banco = dados.abre();
            banco->executa("BEGIN");
            for (int i = 0; i < 60000; ++i)
                banco->executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES (?, 'PE', 0)",
                               {QString("Cidade %1").arg(i)});
            banco->executa("COMMIT");
        }
        QFile f(dados.arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek((f.size() / 4096 / 2) * 4096);
        f.write(QByteArray(4096, '\xA5'));
        f.close();
        MarcaVerificacaoCompleta(dados.arquivoBanco());
        const QString reparo = dados.pasta() + "Dados/Empresa reparo.mdb";
        const pid_t filho = fork();
        if (filho == 0) {
            TestaBanco(dados.arquivoBanco());
            _exit(0);
        }
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(reparo) && t.elapsed() < 20000) {
        }
        kill(filho, SIGKILL);
        waitpid(filho, nullptr, 0);
        QVERIFY2(QFileInfo::exists(dados.pasta() + "Dados/Empresa.mdb"), qPrintable(ArquivosDados(dados).join(", ")));
        QCOMPARE(TestaBanco(dados.arquivoBanco()), 0);
        QVERIFY(BancoDados::abre(dados.arquivoBanco())->integro());
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }
};

QTEST_MAIN(TstCopiaCompactacao)
#include "tst_copia_compactacao.moc"
