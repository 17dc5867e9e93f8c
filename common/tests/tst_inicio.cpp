// The start-up up to the open database: second copy, Caminho.dad, the database test with its one
// repair and each failure's message; the single-instance hand-over; the start-up window.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/TesteBanco.h"
#include "core/TextoWindows.h"
#include "core/UsoBanco.h"
#include "core/Verificacao.h"
#include "schema/Esquema.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/OutroPrograma.h"
#include "ui/Entrada.h"
#include "ui/Inicio.h"
#include "ui/InstanciaUnica.h"
#include "ui/JanelaPrincipal.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace comum;

namespace {
const QString TextoCorrompido =
    "Arquivo de banco de dados empresa.mdb corrompido\rou não é .mdb. Solicite ajuda do Adm. "
    "de Sistema";
const QString TextoNaoExiste = "Solicite ajuda do Adm. de Sistema\rBanco de dados não encontrado\rou com formato .mdb "
                               "impróprio!";

// A database of many rows; 'danifica' overwrites one page in the middle of the table.
int CriaBancoGrande(const QString& arquivo, bool danifica) {
    const int linhas = 3000;
    {
        auto banco = BancoDados::abre(arquivo, true);
        banco->executa("CREATE TABLE Notas (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Texto TEXT)");
        banco->executa("BEGIN");
        for (int i = 0; i < linhas; ++i)
            banco->executa("INSERT INTO Notas (Texto) VALUES (?)", {QString(150, QChar(u'a' + i % 26))});
        banco->executa("COMMIT");
        banco->executa("DELETE FROM Notas WHERE Codigo = ?", {linhas}); // the counter keeps 3000
    }
    if (danifica) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadWrite)) return -1;
        const qint64 pagina = 4096;
        f.seek((f.size() / pagina / 2) * pagina);
        f.write(QByteArray(int(pagina), '\xA5'));
    }
    return linhas - 1;
}
} // namespace

// One list of the windows: begin and end of two separate calls would walk two different lists.
template <typename Condicao> bool nenhumaJanela(Condicao condicao) {
    const QWidgetList janelas = QApplication::topLevelWidgets();
    return std::none_of(janelas.cbegin(), janelas.cend(), condicao);
}

bool EntradaNaTela() {
    return !nenhumaJanela([](QWidget* w) { return qobject_cast<Entrada*>(w) && w->isVisible(); });
}

class TstInicio : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    class Principal : public JanelaPrincipal {
    public:
        bool ok = true;
        bool carrega() override {
            if (!ok) MsgBox("Existe erro no banco de dados.", vb::OKOnly, "Erro no Arquivo de Dados");
            return ok;
        }
    };
    QString prog() const { return dir_->path() + "/Programas/"; }
    QString dados() const { return dir_->path() + "/Dados Rede/"; }
    const IdentidadePrograma id{"Livro Caixa", "Ordalim", "Ajuda\\Contas.chm", "Módulo Livro Caixa"};

    QString arquivoBanco() const { return dados() + "Dados/Empresa.mdb"; }
    bool reparado() const { return QFile::exists(dados() + "Dados/Empresa danificado.mdb"); }
    // The per-user settings' record of the runs of "Ordalim" that have a database open.
    QStringList usos(const teste::InstalaFalsos& falsos) const {
        return falsos.configuracoes.valores.value("Ordalim/Verificacao/BancoAberto").toStringList();
    }

    void escreveCaminho(const QString& linha) {
        QVERIFY(GravaLinhasWindows(prog() + "Caminho.dad", {linha, "/outra/linha/"}));
    }
    OpcoesInicio opcoes() const { return {{}, prog(), {}}; }

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(prog()));
        QVERIFY(QDir().mkpath(dados() + "Dados"));
        programa().banco.reset();
        programa().pastaDados.clear();
    }
    void cleanup() {
        programa().banco.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    void segundaCopiaTerminaSemLerNada() {
        teste::InstalaFalsos falsos;
        // no Caminho.dad: reading it would show "Sumiu o arquivo path da rede"
        InstanciaUnica primeira("tst-inicio-copia");
        QVERIFY(!primeira.estaRodando());
        QSignalSpy pedido(&primeira, &InstanciaUnica::ativacaoPedida);
        InstanciaUnica segunda("tst-inicio-copia");
        const auto r = PreparaInicio(id, {[&segunda] { return segunda.estaRodando(); }, prog(), {}});
        QCOMPARE(r, ResultadoInicio::SegundaCopia);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QVERIFY(programa().pastaDados.isEmpty());
        QVERIFY(!programa().banco);
        QVERIFY(pedido.wait());
    }

    void copiaMinimizadaVoltaAFrente() {
        InstanciaUnica primeira("tst-inicio-minimizada");
        QVERIFY(!primeira.estaRodando());
        QWidget janela;
        janela.showMinimized();
        QTRY_VERIFY(janela.isMinimized());
        primeira.defineJanela(&janela);
        QSignalSpy pedido(&primeira, &InstanciaUnica::ativacaoPedida);
        InstanciaUnica segunda("tst-inicio-minimizada");
        QVERIFY(segunda.estaRodando());
        QVERIFY(pedido.wait());
        QTRY_VERIFY(!janela.isMinimized());
        QVERIFY(janela.isVisible());
    }

    void copiasDeProgramasDiferentesNaoSeVeem() {
        InstanciaUnica a("tst-inicio-a");
        InstanciaUnica b("tst-inicio-b");
        QVERIFY(!a.estaRodando());
        QVERIFY(!b.estaRodando());
        QVERIFY(a.nome() != b.nome());
    }

    void socketDeCopiaQueCaiuNaoImpedeOInicio() {
        InstanciaUnica primeira("tst-inicio-caiu");
        // what a copy that crashed leaves behind: the socket's file, with nobody listening
        const QString arquivo = QDir::tempPath() + '/' + primeira.nome();
        QFile resto(arquivo);
        QVERIFY(resto.open(QIODevice::WriteOnly));
        resto.close();
        QVERIFY(!primeira.estaRodando());
        InstanciaUnica segunda("tst-inicio-caiu");
        QVERIFY(segunda.estaRodando());
    }

    void semCaminhoDad() {
        teste::InstalaFalsos falsos;
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::SemCaminhoDad);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto, QString("Sumiu o arquivo path da rede"));
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Arquivo não encontrado"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Exclamation));
    }

    // Caminho.dad as offices have it, written on Linux or on Windows: the start opens the folder it
    // names, or its message says which folder it could not reach. An empty one leaves the data
    // folder empty: the paths fall on the working folder, where no Dados folder ends the start.
    void caminhoDad_data() {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QString>("pasta"); // under the test's folder; empty: none named
        QTest::addColumn<QString>("codificacao");
        QTest::addColumn<QByteArray>("depois");
        QTest::addColumn<bool>("existe");
        const QString acentos = "Escritório São João/";
        QTest::newRow("UTF-8 com acentos e brancos")
            << QByteArray() << acentos << "UTF-8" << QByteArray("\r\n") << true;
        QTest::newRow("Windows-1252 com acentos") << QByteArray() << acentos << "1252" << QByteArray("\r\n") << true;
        QTest::newRow("fora do Windows-1252") << QByteArray() << "Łódź Kőbánya/"
                                              << "UTF-8" << QByteArray("\r\n") << true;
        QTest::newRow("com BOM") << QByteArray("\xEF\xBB\xBF") << acentos << "UTF-8" << QByteArray("\r\n") << true;
        QTest::newRow("brancos no fim") << QByteArray() << acentos << "UTF-8" << QByteArray("  \r\nx\r\n") << true;
        QTest::newRow("tabulação no fim, sem fim de linha")
            << QByteArray() << acentos << "1252" << QByteArray("\t") << true;
        QTest::newRow("sem fim de linha") << QByteArray() << acentos << "UTF-8" << QByteArray() << true;
        QTest::newRow("só CR") << QByteArray() << acentos << "1252" << QByteArray("\r/outra/") << true;
        QTest::newRow("vazio") << QByteArray() << QString() << "UTF-8" << QByteArray() << false;
        QTest::newRow("só brancos") << QByteArray("   \r\n") << QString() << "UTF-8" << QByteArray() << false;
        QTest::newRow("pasta ausente") << QByteArray() << "Servidor Desligado/"
                                       << "UTF-8" << QByteArray("\r\n") << false;
    }
    void caminhoDad() {
        QFETCH(QByteArray, antes);
        QFETCH(QString, pasta);
        QFETCH(QString, codificacao);
        QFETCH(QByteArray, depois);
        QFETCH(bool, existe);
        teste::InstalaFalsos falsos;
        const QString dados = pasta.isEmpty() ? QString() : dir_->path() + '/' + pasta;
        if (existe) {
            QVERIFY(QDir().mkpath(dados + "Dados"));
            BancoDados::abre(dados + "Dados/Empresa.mdb", true)->executa("CREATE TABLE Notas (Codigo INTEGER)");
        }
        QFile dad(prog() + "Caminho.dad");
        QVERIFY(dad.open(QIODevice::WriteOnly));
        dad.write(antes + (codificacao == "1252" ? ParaWindows1252(dados) : dados.toUtf8()) + depois);
        dad.close();
        QVERIFY(QDir::setCurrent(dir_->path()));

        const ResultadoInicio r = PreparaInicio(id, opcoes());
        QCOMPARE(programa().pastaDados, dados);
        if (existe) {
            QCOMPARE(r, ResultadoInicio::Pronto);
            QVERIFY(falsos.mensagens.mostradas.isEmpty());
            QCOMPARE(programa().CaminhoBanco, dados + "Dados/Empresa.mdb");
            QVERIFY(programa().banco);
            return;
        }
        QCOMPARE(r, ResultadoInicio::FalhaServidor);
        QVERIFY(!programa().banco);
        const QString porque = dados.isEmpty()
                                   ? "O arquivo " + prog() + "Caminho.dad está vazio: não indica a pasta de dados."
                                   : "Pasta não encontrada: " + dados + "Dados/\rA pasta de dados vem do arquivo " +
                                         prog() + "Caminho.dad.";
        QCOMPARE(falsos.mensagens.textos(), QStringList{"Servidor não encontrado ou desligado.\r" + porque});
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Erro ao ler arquivo Ini"));
    }

    void abreOBancoDaPrimeiraLinha() {
        teste::InstalaFalsos falsos;
        CriaBancoGrande(dados() + "Dados/Empresa.mdb", false);
        // Windows separators, written as the installation writes them
        escreveCaminho(QString(dados()).replace('/', '\\'));
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::Pronto);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QVERIFY(programa().banco);
        QCOMPARE(programa().banco->valor("SELECT count(*) FROM Notas").toInt(), 2999);
        QCOMPARE(programa().pastaDados, QString(dados()).replace('/', '\\'));
        QCOMPARE(programa().CaminhoBanco, dados() + "Dados/Empresa.mdb");
        QCOMPARE(QDir::currentPath() + '/', dados() + "Dados/");
        QCOMPARE(programa().identidade.executavel, QString("Ordalim"));
    }

    // A database of an earlier version gets the schema's indexes at the start, the cash book's
    // narrower day index made again on the columns its balances read. Another PC holding the
    // database for writing past the wait never fails the start: a later start makes them.
    void inicioCriaIndicesQueFaltam() {
        teste::InstalaFalsos falsos;
        esquema::CriaBancoEmBranco(arquivoBanco(), QString());
        {
            auto velho = BancoDados::abre(arquivoBanco());
            velho->executa("DROP INDEX ix_Ordalim_Data");
            velho->executa("CREATE INDEX ix_Ordalim_Data ON Ordalim (Data)");
            velho->executa("DROP INDEX ix_VendaProdutos_Codigo");
        }
        const QString colunas = "SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                "pragma_index_info('ix_Ordalim_Data') ORDER BY seqno)";
        const QString vendas = "SELECT count(*) FROM sqlite_master WHERE name = 'ix_VendaProdutos_Codigo'";
        escreveCaminho(dados());
        {
            auto outroPc = BancoDados::abre(arquivoBanco());
            outroPc->executa("BEGIN IMMEDIATE");
            QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::Pronto);
            outroPc->executa("ROLLBACK");
        }
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(programa().banco->valor(colunas).toString(), QString("Data"));
        QCOMPARE(programa().banco->valor(vendas).toInt(), 0);
        programa().banco.reset();
        DesmarcaBancoEmUso(programa().CaminhoBanco);

        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::Pronto);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(programa().banco->valor(colunas).toString(), QString("Data,Entrada,Valor"));
        QCOMPARE(programa().banco->valor(vendas).toInt(), 1);
    }

    void pastaSemBarraFinalVaiAoServidor() {
        teste::InstalaFalsos falsos;
        CriaBancoGrande(dados() + "Dados/Empresa.mdb", false);
        escreveCaminho(dados().chopped(1)); // ".../Dados Rede" + "Dados\" names no folder
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::FalhaServidor);
        QCOMPARE(falsos.mensagens.textos(),
                 QStringList{"Servidor não encontrado ou desligado.\rPasta não encontrada: " + dados().chopped(1) +
                             "Dados/\rA pasta de dados vem do arquivo " + prog() + "Caminho.dad."});
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Erro ao ler arquivo Ini"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Critical));
        QVERIFY(!programa().banco);
    }

    void bancoAusenteNaoERepado() {
        teste::InstalaFalsos falsos;
        escreveCaminho(dados());
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::BancoRecusado);
        QCOMPARE(falsos.mensagens.textos(), QStringList{TextoNaoExiste});
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Arquivo não existe ou impróprio"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Critical));
        // nothing but the lock file every start makes beside the database
        QCOMPARE(QDir(dados() + "Dados").entryList(QDir::Files), QStringList{"Empresa.uso"});
        // a start that ended at the test is no run with the database open
        QVERIFY(usos(falsos).isEmpty());
    }

    // A program that names the missing file says so, and only for a missing file.
    void bancoAusenteComAvisoProprio() {
        teste::InstalaFalsos falsos;
        escreveCaminho(dados());
        IdentidadePrograma proprio = id;
        proprio.avisaBancoAusente = true;
        QCOMPARE(PreparaInicio(proprio, opcoes()), ResultadoInicio::BancoRecusado);
        QCOMPARE(falsos.mensagens.textos(),
                 QStringList{"O arquivo empresa.mdb não foi encontrado.\rSolicite ajuda de uma pessoa experiente."});
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Arquivo não encontrado"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Critical));
    }

    void arquivoQueNaoEBancoFicaComoEstava() {
        teste::InstalaFalsos falsos;
        QFile f(dados() + "Dados/Empresa.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        escreveCaminho(dados());
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::BancoRecusado);
        QCOMPARE(falsos.mensagens.textos(), QStringList{TextoCorrompido});
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Arquivo corrompido ou com defeitos"));
        // the repair found nothing to save: the user's file is where it was, untouched
        QCOMPARE(QDir(dados() + "Dados").entryList(QDir::Files), (QStringList{"Empresa.mdb", "Empresa.uso"}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(8192, 'x'));
    }

    void bancoDanificadoEReparadoUmaVez() {
        teste::InstalaFalsos falsos;
        const QString arquivo = dados() + "Dados/Empresa.mdb";
        const int total = CriaBancoGrande(arquivo, true);
        // a page deep in the file is read only by the full check, which a request asks for
        MarcaVerificacaoCompleta(arquivo);
        QCOMPARE(TestaBanco(arquivo), 0);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        // the damaged file is kept beside the rebuilt one, and the request is answered
        QVERIFY(reparado());
        QVERIFY(PedidoVerificacaoCompleta(arquivo).isEmpty());
        auto banco = BancoDados::abre(arquivo);
        QCOMPARE(banco->valor("PRAGMA quick_check").toString(), QString("ok"));
        const int salvas = banco->valor("SELECT count(*) FROM Notas").toInt();
        QVERIFY2(salvas > total / 2 && salvas < total, qPrintable(QString::number(salvas)));
        // rows on both sides of the damaged page were saved, and the counter goes on from where it was
        QCOMPARE(banco->valor("SELECT min(Codigo) FROM Notas").toInt(), 1);
        QCOMPARE(banco->valor("SELECT max(Codigo) FROM Notas").toInt(), total);
        banco->executa("INSERT INTO Notas (Texto) VALUES ('nova')");
        QCOMPARE(banco->ultimoCodigo(), qint64(total + 2));
    }

    // Reading every page of a busy database at every start is what made the start slow: the
    // whole file is checked only when a run crashed or a program met a damaged page.
    void danoProfundoNoInicio_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<bool>("verificaTudo");
        QTest::newRow("fim limpo: nada pedido") << "limpo" << false;
        QTest::newRow("dano encontrado por outro programa") << "pedido" << true;
        QTest::newRow("execução anterior interrompida") << "interrompida" << true;
    }
    void danoProfundoNoInicio() {
        QFETCH(QString, anterior);
        QFETCH(bool, verificaTudo);
        teste::InstalaFalsos falsos;
        CriaBancoGrande(arquivoBanco(), true);
        QFile f(arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray danificado = f.readAll();
        f.close();
        if (anterior == "pedido") MarcaVerificacaoCompleta(arquivoBanco());
        if (anterior == "interrompida") {
            // a run of this program on another boot of the PC that never took its mark away
            const QString uso = QUuid::createUuid().toString(QUuid::WithoutBraces) + " 4242 " + arquivoBanco();
            falsos.configuracoes.valores["Ordalim/Verificacao/BancoAberto"] = QStringList{uso};
        }
        escreveCaminho(dados());
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::Pronto);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QVERIFY(programa().banco);
        QCOMPARE(reparado(), verificaTudo);
        QVERIFY(PedidoVerificacaoCompleta(arquivoBanco()).isEmpty());
        if (!verificaTudo) {
            // not a byte of the file was changed: the damaged page was never reached
            programa().banco.reset();
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), danificado);
        }
        // this run is now the one with the database open
        QCOMPARE(usos(falsos).size(), 1);
        QVERIFY(usos(falsos).first().endsWith(' ' + QString::number(QCoreApplication::applicationPid()) + ' ' +
                                              arquivoBanco()));
    }

    void danoEncontradoDepoisVerificadoNoProximoInicio() {
        teste::InstalaFalsos falsos;
        const int total = CriaBancoGrande(arquivoBanco(), true);
        escreveCaminho(dados());
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::Pronto);
        // the run meets the damaged page while it works
        const int erro = teste::NumeroDoErro([] { programa().banco->valor("SELECT sum(length(Texto)) FROM Notas"); });
        QCOMPARE(erro, 3049);
        QVERIFY(!PedidoVerificacaoCompleta(arquivoBanco()).isEmpty());
        programa().banco.reset();
        DesmarcaBancoEmUso(programa().CaminhoBanco);

        // the next start checks the whole file and repairs it, without a message
        QCOMPARE(PreparaInicio(id, opcoes()), ResultadoInicio::Pronto);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QVERIFY(reparado());
        QVERIFY(PedidoVerificacaoCompleta(arquivoBanco()).isEmpty());
        const int salvas = programa().banco->valor("SELECT count(*) FROM Notas").toInt();
        QVERIFY2(salvas > total / 2 && salvas < total, qPrintable(QString::number(salvas)));
    }

    void pedidoFicaQuandoOReparoFalha() {
        // nothing of the file could be rebuilt: the next start tries again
        teste::InstalaFalsos falsos;
        QFile f(arquivoBanco());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        MarcaVerificacaoCompleta(arquivoBanco());
        QCOMPARE(TestaBanco(arquivoBanco()), 3049);
        QVERIFY(!PedidoVerificacaoCompleta(arquivoBanco()).isEmpty());
    }

    void estadoDoBancoNoTeste_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("esperado");
        QTest::newRow("bom") << "bom" << 0;
        QTest::newRow("ausente") << "ausente" << 3024;
        QTest::newRow("pasta ausente") << "pasta" << 3043;
        QTest::newRow("não é banco") << "lixo" << 3049;
    }
    void estadoDoBancoNoTeste() {
        QFETCH(QString, caso);
        QFETCH(int, esperado);
        QString arquivo = dados() + "Dados/Empresa.mdb";
        if (caso == "bom") CriaBancoGrande(arquivo, false);
        if (caso == "pasta") arquivo = dados() + "Nada/Empresa.mdb";
        if (caso == "lixo") {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database at all, not even close");
        }
        QCOMPARE(TestaBanco(arquivo), esperado);
    }

    void entregaAJanelaPrincipal_data() {
        QTest::addColumn<bool>("cargaOk");
        QTest::newRow("carga completa") << true;
        QTest::newRow("carga que falhou termina o programa") << false;
    }
    void entregaAJanelaPrincipal() {
        QFETCH(bool, cargaOk);
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        dados.usaNoPrograma();
        programa().identidade = id;
        MarcaBancoEmUso(programa().CaminhoBanco);
        QPointer<Principal> criada;
        JanelaPrincipal* principal = CarregaEEntrega(id, [&] {
            criada = new Principal;
            criada->ok = cargaOk;
            return criada.data();
        });
        if (cargaOk) {
            QCOMPARE(principal, criada.data());
            QVERIFY(programa().PrincipalCarregado);
            QTRY_VERIFY(principal->isVisible());
            QTRY_VERIFY(nenhumaJanela([](QWidget* w) { return qobject_cast<Entrada*>(w) && w->isVisible(); }));
            QVERIFY(programa().banco);
            QCOMPARE(usos(falsos).size(), 1);
            delete principal;
        } else {
            // the main window's own message, then no window is left waiting and the database is closed
            QVERIFY(!principal);
            QVERIFY(!criada);
            QCOMPARE(falsos.mensagens.textos(), QStringList{"Existe erro no banco de dados."});
            QVERIFY(!programa().banco);
            // the program ends cleanly: no full check at its next start
            QVERIFY(usos(falsos).isEmpty());
            QVERIFY(nenhumaJanela([](QWidget* w) { return w->isVisible(); }));
        }
    }

    // While the maintenance program works on the file no start reads it; while any program has it
    // open the start-up's repair does not replace it.
    void inicioComOutroPrograma_data() {
        QTest::addColumn<bool>("manutencao");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("manutenção trabalhando") << true << int(ResultadoInicio::EmManutencao)
                                                << QStringList{"Banco de Dados em Manutenção"};
        QTest::newRow("dano com outro programa aberto")
            << false << int(ResultadoInicio::BancoRecusado)
            << QStringList{"Banco de Dados em Uso", "Arquivo corrompido ou com defeitos"};
    }
    void inicioComOutroPrograma() {
        QFETCH(bool, manutencao);
        QFETCH(int, resultado);
        QFETCH(QStringList, titulos);
        teste::InstalaFalsos falsos;
        CriaBancoGrande(arquivoBanco(), true);
        MarcaVerificacaoCompleta(arquivoBanco());
        QFile f(arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        teste::OutroPrograma outro(arquivoBanco(), manutencao);
        QVERIFY(outro.ativo());
        escreveCaminho(dados());
        QCOMPARE(int(PreparaInicio(id, opcoes())), resultado);
        QStringList mostrados;
        for (const auto& m : falsos.mensagens.mostradas)
            mostrados << m.titulo;
        QCOMPARE(mostrados, titulos);
        QCOMPARE(falsos.mensagens.mostradas.first().icone(), int(vb::Information));
        QVERIFY(!programa().banco);
        QVERIFY(!TemUsoBanco());
        // the file is as it was, and the request for the full check stays for the next start
        QVERIFY(!reparado());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        QVERIFY(!PedidoVerificacaoCompleta(arquivoBanco()).isEmpty());
    }

    // The start-up window is on the screen when the database check begins (a program's own check,
    // as the maintenance program's, runs at the same point), steps aside for a message of the
    // start, and is gone once the start ends either way.
    void entradaAntesDaVerificacao_data() {
        QTest::addColumn<bool>("bancoBom");
        QTest::newRow("início completo") << true;
        QTest::newRow("banco ausente: a mensagem sem a janela por cima") << false;
    }
    void entradaAntesDaVerificacao() {
        QFETCH(bool, bancoBom);
        teste::InstalaFalsos falsos;
        struct VendoEntrada : teste::MensagensFalsas {
            QList<bool> comEntrada;
            int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
                comEntrada << EntradaNaTela();
                return MensagensFalsas::MsgBox(texto, estilo, titulo);
            }
        } mensagens;
        servicos().mensagens = &mensagens;
        if (bancoBom) CriaBancoGrande(arquivoBanco(), false);
        escreveCaminho(dados());
        IdentidadePrograma proprio = id;
        QList<bool> naVerificacao;
        proprio.abrindoBanco = [&] {
            naVerificacao << EntradaNaTela();
            return AbrindoBanco();
        };
        ResultadoInicio r = ResultadoInicio::Pronto;
        QPointer<JanelaPrincipal> principal =
            IniciaJanelas(proprio, [] { return new Principal; }, opcoes(), nullptr, &r);
        QCOMPARE(naVerificacao, QList<bool>{true});
        if (bancoBom) {
            QCOMPARE(r, ResultadoInicio::Pronto);
            QVERIFY(principal);
            QTRY_VERIFY(principal->isVisible());
            QVERIFY(mensagens.comEntrada.isEmpty());
            delete principal.data();
        } else {
            QCOMPARE(r, ResultadoInicio::BancoRecusado);
            QVERIFY(!principal);
            QCOMPARE(mensagens.textos(), QStringList{TextoNaoExiste});
            QCOMPARE(mensagens.comEntrada, QList<bool>{false});
        }
        QTRY_VERIFY(!EntradaNaTela());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(nenhumaJanela([](QWidget* w) { return qobject_cast<Entrada*>(w); }));
    }

    void janelaDeEntrada() {
        Entrada entrada("Livro Caixa");
        QCOMPARE(entrada.size(), QSize(500, 350));
        QCOMPARE(entrada.NomeProg()->text(), QString("Livro Caixa"));
        // 3120, 810, 4185 x 1035 twips at 15 twips a pixel
        QCOMPARE(entrada.NomeProg()->geometry(), QRect(208, 54, 279, 69));
        QVERIFY(entrada.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(entrada.findChild<QLabel*>("Selo")->pixmap().size(), QSize(500, 350));
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
