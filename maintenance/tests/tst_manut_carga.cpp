// Loading archive months and restoring the current file: the month list of the archive folder,
// the load dialog's answers (with and without the current data, the current data alone, cancel,
// the close box after an earlier OK), the refusals, month files that break the load, the restore's
// paths, the exclusive use, and both operations under the crash harness.
#include "core/ArquivoMorto.h"
#include "core/BancoDados.h"
#include "core/Carga.h"
#include "core/CopiaBanco.h"
#include "core/Manutencao.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "testing/OutroPrograma.h"
#include "testing/Queda.h"
#include "ui/CarregandoMortos.h"
#include "ui/CarregarArq.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;
namespace vb = comum::vb;

namespace {

QString PastaMorto(const PastaDadosTeste& d) {
    return d.pasta() + QStringLiteral("Dados/Arquivo Morto/");
}

QString Original(const PastaDadosTeste& d) {
    return d.pasta() + QStringLiteral("Dados/Original.mdb");
}

// Owner, group and others' access of a file (the "current user" flags left out).
QFile::Permissions Acesso(const QString& arquivo) {
    return QFileInfo(arquivo).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// One row in three of the 15 tables (the first, a middle one and the last), marked by `marca`.
void Movimento(BancoDados& b, int codigo, const QString& marca) {
    b.executa("INSERT INTO Compra (Codigo, NumeroDocumento) VALUES (?, ?)", {codigo, marca});
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento) VALUES (?, ?)", {codigo, marca});
    b.executa("INSERT INTO LivroComponentes (Codigo, Historico) VALUES (?, ?)", {codigo, marca});
}

// The current database: two rows of its own in each of the three tables.
void Prepara(const PastaDadosTeste& d) {
    auto b = d.abre();
    Movimento(*b, 1, QStringLiteral("C1"));
    Movimento(*b, 2, QStringLiteral("C2"));
}

// A month file made from the model with one row per table.
QString Mes(const PastaDadosTeste& d, int ano, int mes, int codigo) {
    const QString arquivo = comum::CriaArquivoMorto(PastaMorto(d), ano, mes);
    auto b = BancoDados::abre(arquivo);
    Movimento(*b, codigo, QString::number(ano * 100 + mes));
    return arquivo;
}

// "Tabela:marca" of the three tables, sorted.
QStringList Linhas(const QString& arquivo) {
    auto b = BancoDados::abre(arquivo);
    QStringList r;
    for (const char* sql :
         {"SELECT 'Compra:' || NumeroDocumento FROM Compra", "SELECT 'Venda:' || NumeroDocumento FROM Venda",
          "SELECT 'LivroComponentes:' || Historico FROM LivroComponentes"}) {
        QSqlQuery q = b->consulta(QString::fromLatin1(sql));
        while (q.next())
            r << q.value(0).toString();
    }
    r.sort();
    return r;
}

QStringList Marcas(const QStringList& marcas) {
    QStringList r;
    for (const QString& m : marcas)
        for (const char* t : {"Compra:", "Venda:", "LivroComponentes:"})
            r << QString::fromLatin1(t) + m;
    r.sort();
    return r;
}

bool Morto(const QString& arquivo) {
    return manut::EstaComArquivoMorto(arquivo);
}

void Aponta(const PastaDadosTeste& d) {
    manut::Manutencao& m = manut::manutencao();
    m.CaminhoBanco = d.arquivoBanco();
    m.PastaMorto = PastaMorto(d);
    m.Modelo = d.arquivoModelo();
}

QStringList Titulos(const comum::teste::MensagensFalsas& m) {
    QStringList r;
    for (const auto& x : m.mostradas)
        r << x.titulo;
    return r;
}

// The load as the window runs it: the saved copy and then the months.
void Carrega(const PastaDadosTeste& d, const QStringList& meses, bool comCorrentes) {
    manut::RenovaOriginal(d.arquivoBanco());
    const auto r = manut::CarregaMeses(d.arquivoBanco(), meses, comCorrentes);
    if (r.situacao != manut::ResultadoCarga::Carregado)
        throw comum::ErroBanco(3000, QStringLiteral("carga: %1 %2").arg(r.situacao).arg(r.descricao));
}

} // namespace

class TesteCarga : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listaDoArquivoMorto();
    void carga_data();
    void carga();
    void copiaSalvaFalha();
    void segundaCargaRecusada();
    void mesQueFalha_data();
    void mesQueFalha();
    void mesJaNosCorrentes_data();
    void mesJaNosCorrentes();
    void mesesRepetidos_data();
    void mesesRepetidos();
    void restauro_data();
    void restauro();
    void outroProgramaAberto();
    void cargaSemQueda();
    void restauroSemQueda();
    void cargaSobreCorrenteDanificado();
    void copiaDeEscritaInterrompida();
};

void TesteCarga::listaDoArquivoMorto() {
    PastaDadosTeste d;
    for (const char* nome : {"200907morto.mdb", "200906MORTO.MDB", "2009AAmorto.mdb", "200913morto.mdb",
                             "200900morto.mdb", "x200905morto.mdb", "200905morto.mdb.bak", "20095morto.mdb"}) {
        QFile f(PastaMorto(d) + QString::fromLatin1(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList r;
    for (const manut::MesArquivo& m : manut::ListandoArquivos(PastaMorto(d)))
        r << QStringLiteral("%1|%2|%3").arg(QFileInfo(m.arquivo).fileName(), m.texto).arg(m.anoMes);
    QCOMPARE(r, QStringList({"200906MORTO.MDB|  Junho de  2009|200906", "200907morto.mdb|  Julho de  2009|200907"}));
    QCOMPARE(manut::NomeMes(3), QStringLiteral("  Março de "));
    QCOMPARE(manut::NomeMes(0), QString());
    QCOMPARE(manut::NomeMes(13), QString());
    QCOMPARE(manut::ListandoArquivos(d.pasta() + QStringLiteral("nao existe")).size(), 0);
}

// What the user does in the dialog: check (+) or uncheck (-) entries by text, then "ok", "cancelar"
// or "fechar" (the close box). `anterior`: an earlier OK left a month confirmed in the module state.
void TesteCarga::carga_data() {
    QTest::addColumn<QStringList>("marcacoes");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("anterior");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<bool>("morto");
    QTest::addColumn<bool>("original");
    QTest::addColumn<QStringList>("titulos");

    const QStringList sucesso{"Arquivos Mortos carregados"};
    QTest::newRow("correntes e dois meses") << QStringList{"+  Junho de  2009", "+  Julho de  2009"} << "ok" << false
                                            << Marcas({"C1", "C2", "200906", "200907"}) << true << true << sucesso;
    QTest::newRow("sem os correntes") << QStringList{"+  Julho de  2009", "-  Dados correntes"} << "ok" << false
                                      << Marcas({"200907"}) << true << true << sucesso;
    QTest::newRow("só os correntes") << QStringList{} << "ok" << false << Marcas({"C1", "C2"}) << false << true
                                     << QStringList{};
    QTest::newRow("nada marcado") << QStringList{"-  Dados correntes"} << "ok" << false << Marcas({"C1", "C2"}) << false
                                  << true << QStringList{};
    QTest::newRow("cancelado") << QStringList{"+  Junho de  2009"} << "cancelar" << false << Marcas({"C1", "C2"})
                               << false << false << QStringList{};
    QTest::newRow("caixa fechada após um OK anterior")
        << QStringList{"+  Junho de  2009", "-  Dados correntes"} << "fechar" << true << Marcas({"C1", "C2"}) << false
        << false << QStringList{};
}

void TesteCarga::carga() {
    QFETCH(QStringList, marcacoes);
    QFETCH(QString, acao);
    QFETCH(bool, anterior);
    QFETCH(QStringList, linhas);
    QFETCH(bool, morto);
    QFETCH(bool, original);
    QFETCH(QStringList, titulos);

    comum::teste::InstalaFalsos falsos;
    PastaDadosTeste d;
    Prepara(d);
    const QString junho = Mes(d, 2009, 6, 106);
    Mes(d, 2009, 7, 107);
    Aponta(d);
    if (anterior) {
        manut::manutencao().Confirmado = true;
        manut::manutencao().ArquivosMortos = {{junho, true}};
    }

    // a database shared by a group keeps its access when the load puts a new file in its place
    const QFile::Permissions acesso = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    QVERIFY(QFile::setPermissions(d.arquivoBanco(), acesso));

    QWidget janela;
    QStringList entradas;
    bool marcadoNoInicio = false;
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<manut::CarregarArq*>(w);
        if (!dialogo) {
            if (w) w->close();
            return;
        }
        QCOMPARE(dialogo->windowTitle(), QStringLiteral("Carregar Arquivos Mortos"));
        QListWidget* lista = dialogo->ListaMes;
        for (int i = 0; i < lista->count(); ++i)
            entradas << lista->item(i)->text();
        marcadoNoInicio = lista->item(lista->count() - 1)->checkState() == Qt::Checked;
        for (const QString& m : marcacoes)
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->text() == m.mid(1))
                    lista->item(i)->setCheckState(m.startsWith('+') ? Qt::Checked : Qt::Unchecked);
        if (acao == QLatin1String("ok"))
            dialogo->BotaoCarga[0]->click();
        else if (acao == QLatin1String("cancelar"))
            dialogo->BotaoCarga[1]->click();
        else
            dialogo->close();
    });
    manut::CarregandoArquivosMortos(&janela);

    QCOMPARE(entradas, QStringList({"  Junho de  2009", "  Julho de  2009", "  Dados correntes"}));
    QVERIFY(marcadoNoInicio);
    QCOMPARE(Linhas(d.arquivoBanco()), linhas);
    QCOMPARE(Morto(d.arquivoBanco()), morto);
    QCOMPARE(Acesso(d.arquivoBanco()), acesso);
    QCOMPARE(janela.windowTitle(), manut::CaptionBase() + (morto ? manut::SufixoComMorto() : manut::SufixoSemMorto()));
    QCOMPARE(Titulos(falsos.mensagens), titulos);
    QCOMPARE(QFileInfo::exists(Original(d)), original);
    if (original) {
        // The data from before the load, read-only, not flagged.
        QCOMPARE(Linhas(Original(d)), Marcas({"C1", "C2"}));
        QVERIFY(!Morto(Original(d)));
        QCOMPARE(QFileInfo(Original(d)).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
    }
    if (acao != QLatin1String("ok")) QVERIFY(!manut::manutencao().Confirmado);
    // The month files are only read.
    QCOMPARE(Linhas(junho), Marcas({"200906"}));
}

// Without the saved copy nothing may be loaded: the restore would have nothing to put back.
void TesteCarga::copiaSalvaFalha() {
    comum::teste::InstalaFalsos falsos;
    PastaDadosTeste d;
    Prepara(d);
    Mes(d, 2009, 6, 106);
    Aponta(d);
    QVERIFY(QDir().mkpath(Original(d))); // a folder in its place: the copy cannot be put there

    QWidget janela;
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<manut::CarregarArq*>(w);
        QVERIFY(dialogo);
        dialogo->ListaMes->item(0)->setCheckState(Qt::Checked);
        dialogo->ListaMes->item(1)->setCheckState(Qt::Unchecked);
        dialogo->BotaoCarga[0]->click();
    });
    manut::CarregandoArquivosMortos(&janela);
    QCOMPARE(Titulos(falsos.mensagens), QStringList{"Tratamento de Erros"});
    QVERIFY(!manut::manutencao().Confirmado);
    QCOMPARE(Linhas(d.arquivoBanco()), Marcas({"C1", "C2"}));
    QVERIFY(!Morto(d.arquivoBanco()));
    QCOMPARE(janela.windowTitle(), manut::CaptionBase() + manut::SufixoSemMorto());
    QCOMPARE(QDir(d.pasta() + QStringLiteral("Dados")).entryList({".~*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TesteCarga::segundaCargaRecusada() {
    comum::teste::InstalaFalsos falsos;
    PastaDadosTeste d;
    Prepara(d);
    const QString junho = Mes(d, 2009, 6, 106);
    Aponta(d);
    Carrega(d, {junho}, true);
    const QByteArray salvo = [&] {
        QFile f(Original(d));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    QWidget janela;
    // With no dialog the answer keeps looking for one after the call: wait until it gives up, or it
    // would answer the next test's dialog.
    auto visto = std::make_shared<int>(0); // 0 not yet, 1 no dialog, 2 a dialog
    comum::teste::QuandoModal([visto](QWidget* w) {
        *visto = w ? 2 : 1;
        if (w) w->close();
    });
    manut::CarregandoArquivosMortos(&janela);
    QTRY_VERIFY(*visto != 0);
    QCOMPARE(*visto, 1);
    QCOMPARE(falsos.mensagens.mostradas.size(), 1);
    QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Já tem arquivos mortos carregados"));
    QCOMPARE(falsos.mensagens.ultima().texto,
             QStringLiteral("O arquivo já está carregado com arquivos mortos.\rPrimeiro Restaure o arquivo corrente "
                            "e depois \rcarregue os arquivos mortos que deseja."));
    QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Information));
    QCOMPARE(janela.windowTitle(), manut::CaptionBase() + manut::SufixoComMorto());

    // Nor may the core load twice, or a refresh put the loaded rows in the saved copy.
    QCOMPARE(manut::CarregaMeses(d.arquivoBanco(), {junho}, true).situacao, manut::ResultadoCarga::JaCarregado);
    QVERIFY(comum::teste::NumeroDoErro([&] { manut::RenovaOriginal(d.arquivoBanco()); }) != 0);
    QCOMPARE(Linhas(d.arquivoBanco()), Marcas({"C1", "C2", "200906"}));
    QFile f(Original(d));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), salvo);
}

// The second of two months breaks the load: nothing of the first stays, the flag is not set.
void TesteCarga::mesQueFalha_data() {
    QTest::addColumn<QString>("defeito");
    QTest::addColumn<int>("numero");
    QTest::newRow("não é um banco") << "lixo" << 3049;
    QTest::newRow("sem uma tabela") << "semTabela" << 3078;
    QTest::newRow("coluna a menos") << "semColuna" << 0;
    QTest::newRow("arquivo sumiu") << "sumiu" << 3024;
}

void TesteCarga::mesQueFalha() {
    QFETCH(QString, defeito);
    QFETCH(int, numero);
    PastaDadosTeste d;
    Prepara(d);
    const QString junho = Mes(d, 2009, 6, 106);
    const QString julho = Mes(d, 2009, 7, 107);
    if (defeito == QLatin1String("lixo")) {
        QFile f(julho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (defeito == QLatin1String("semTabela")) {
        BancoDados::abre(julho)->executa("DROP TABLE LivroComponentes");
    } else if (defeito == QLatin1String("semColuna")) {
        BancoDados::abre(julho)->executa("ALTER TABLE Venda DROP COLUMN Historico");
    } else if (defeito == QLatin1String("sumiu")) {
        QFile::remove(julho);
    }
    QFile::copy(d.arquivoBanco(), d.pasta() + QStringLiteral("antes.mdb"));
    const QStringList antes = Linhas(d.arquivoBanco());

    const manut::ResultadoCarga r = manut::CarregaMeses(d.arquivoBanco(), {junho, julho}, false);
    QCOMPARE(r.situacao, manut::ResultadoCarga::Erro);
    QCOMPARE(r.arquivo, julho);
    QVERIFY(!r.descricao.isEmpty());
    if (numero) QCOMPARE(r.numero, numero);
    QCOMPARE(Linhas(d.arquivoBanco()), antes);
    QVERIFY(!Morto(d.arquivoBanco()));
    // Nothing of ours is left beside the database.
    QCOMPARE(QDir(d.pasta() + QStringLiteral("Dados")).entryList({".~*"}, QDir::Files | QDir::Hidden), QStringList());
    if (defeito == QLatin1String("sumiu")) return; // the dialog lists only the files there

    // The window reports the file and that nothing was loaded.
    comum::teste::InstalaFalsos falsos;
    Aponta(d);
    manut::manutencao().Confirmado = true;
    QWidget janela;
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<manut::CarregarArq*>(w);
        QVERIFY(dialogo);
        for (int i = 0; i < dialogo->ListaMes->count(); ++i)
            dialogo->ListaMes->item(i)->setCheckState(Qt::Checked);
        dialogo->BotaoCarga[0]->click();
    });
    manut::CarregandoArquivosMortos(&janela);
    QCOMPARE(Titulos(falsos.mensagens), QStringList{"Tratamento de Erros"});
    QVERIFY2(falsos.mensagens.ultima().texto.contains(QFileInfo(julho).fileName()),
             qPrintable(falsos.mensagens.ultima().texto));
    QCOMPARE(Linhas(d.arquivoBanco()), antes);
    QCOMPARE(janela.windowTitle(), manut::CaptionBase() + manut::SufixoSemMorto());
}

// Month files whose keys repeat: two months sharing codes, loaded together with or without the
// current data, and a month an older version wrote twice (its file has no keys of its own). The
// load says so naming the months and writes nothing; the other months still load alone.
void TesteCarga::mesesRepetidos_data() {
    QTest::addColumn<bool>("comCorrentes");
    QTest::addColumn<bool>("dobrado"); // June written twice instead of July sharing June's codes
    QTest::newRow("dois meses, com os correntes") << true << false;
    QTest::newRow("dois meses, sem os correntes") << false << false;
    QTest::newRow("um mês gravado duas vezes") << false << true;
}

void TesteCarga::mesesRepetidos() {
    QFETCH(bool, comCorrentes);
    QFETCH(bool, dobrado);
    PastaDadosTeste d;
    Prepara(d);
    const QString junho = Mes(d, 2009, 6, 106);
    const QString julho = Mes(d, 2009, 7, dobrado ? 107 : 106);
    const QString agosto = Mes(d, 2009, 8, 108);
    if (dobrado) {
        // A month file of the older model: the same columns, no key.
        auto b = BancoDados::abre(junho);
        for (const char* tabela : {"Compra", "Venda"}) {
            b->executa(QStringLiteral("ALTER TABLE %1 RENAME TO antiga").arg(QLatin1String(tabela)));
            b->executa(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM antiga").arg(QLatin1String(tabela)));
            b->executa("DROP TABLE antiga");
        }
        Movimento(*b, 106, QStringLiteral("200906"));
    }
    const QStringList esperados = dobrado ? QStringList{junho} : QStringList{junho, julho};
    QCOMPARE(manut::MesesRepetidos(d.arquivoBanco(), {junho, julho, agosto}), esperados);
    QCOMPARE(manut::MesesRepetidos(d.arquivoBanco(), {agosto}), QStringList());
    QCOMPARE(manut::MesesRepetidos(d.arquivoBanco(), {julho, agosto}), QStringList());

    comum::teste::InstalaFalsos falsos;
    Aponta(d);
    const QStringList antes = Linhas(d.arquivoBanco());
    QWidget janela;
    const auto carrega = [&](const QStringList& meses) {
        comum::teste::QuandoModal([&, meses](QWidget* w) {
            auto* dialogo = qobject_cast<manut::CarregarArq*>(w);
            QVERIFY(dialogo);
            for (int i = 0; i < dialogo->ListaMes->count(); ++i) {
                const int anoMes = dialogo->ListaMes->item(i)->data(Qt::UserRole).toInt();
                const bool marcado = anoMes == 0 ? comCorrentes : meses.contains(QString::number(anoMes));
                dialogo->ListaMes->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            }
            dialogo->BotaoCarga[0]->click();
        });
        manut::CarregandoArquivosMortos(&janela);
    };
    carrega({"200906", "200907", "200908"});
    QCOMPARE(Titulos(falsos.mensagens), QStringList{"Registros repetidos nos arquivos mortos"});
    QCOMPARE(falsos.mensagens.ultima().texto, manut::TextoMesesRepetidos(esperados));
    QCOMPARE(falsos.mensagens.ultima().estilo, vb::OKOnly + vb::Exclamation);
    QVERIFY2(falsos.mensagens.ultima().texto.contains(dobrado ? "de Junho de 2009\rtem"
                                                              : "de Junho de 2009 e Julho de 2009\rtêm"),
             qPrintable(falsos.mensagens.ultima().texto));
    QVERIFY(falsos.mensagens.ultima().texto.endsWith("Nada foi carregado."));
    QCOMPARE(Linhas(d.arquivoBanco()), antes);
    QVERIFY(!Morto(d.arquivoBanco()));
    QCOMPARE(janela.windowTitle(), manut::CaptionBase() + manut::SufixoSemMorto());

    // Without the month that clashes the rest loads.
    falsos.mensagens.mostradas.clear();
    carrega({"200907", "200908"});
    QCOMPARE(Titulos(falsos.mensagens), QStringList{"Arquivos Mortos carregados"});
    QVERIFY(Morto(d.arquivoBanco()));
    QStringList depois = Marcas({"200907", "200908"});
    if (comCorrentes) depois = (Marcas({"C1", "C2"}) + depois);
    depois.sort();
    QCOMPARE(Linhas(d.arquivoBanco()), depois);
}

// A backup from before June's transfer restored: June's rows are in the current data again. Loaded
// with the current data it is refused in plain words naming the month, before anything is made (no
// saved copy, no flag); without the current data it loads.
void TesteCarga::mesJaNosCorrentes_data() {
    QTest::addColumn<bool>("comCorrentes");
    QTest::addColumn<bool>("comJulho");
    QTest::newRow("junho com os correntes") << true << false;
    QTest::newRow("junho e julho com os correntes") << true << true;
    QTest::newRow("junho sem os correntes") << false << false;
}

void TesteCarga::mesJaNosCorrentes() {
    QFETCH(bool, comCorrentes);
    QFETCH(bool, comJulho);
    PastaDadosTeste d;
    Prepara(d);
    const QString copia = d.pasta() + QStringLiteral("copia.mdb");
    QVERIFY(QFile::copy(d.arquivoBanco(), copia));
    const QString junho = comum::CriaArquivoMorto(PastaMorto(d), 2009, 6);
    {
        auto b = d.abre();
        for (const char* tabela : {"Compra", "Venda", "LivroComponentes"})
            QCOMPARE(comum::MoveParaArquivoMorto(*b, junho, QString::fromLatin1(tabela), "Codigo = ?", {2}), 1);
    }
    QVERIFY(QFile::remove(d.arquivoBanco()));
    QVERIFY(QFile::copy(copia, d.arquivoBanco()));
    const QString julho = Mes(d, 2009, 7, 107);
    const QStringList antes = Linhas(d.arquivoBanco());
    QCOMPARE(antes, Marcas({"C1", "C2"}));

    comum::teste::InstalaFalsos falsos;
    Aponta(d);
    QWidget janela;
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<manut::CarregarArq*>(w);
        QVERIFY(dialogo);
        QListWidget* lista = dialogo->ListaMes;
        lista->item(0)->setCheckState(Qt::Checked);
        lista->item(1)->setCheckState(comJulho ? Qt::Checked : Qt::Unchecked);
        lista->item(2)->setCheckState(comCorrentes ? Qt::Checked : Qt::Unchecked);
        dialogo->BotaoCarga[0]->click();
    });
    manut::CarregandoArquivosMortos(&janela);
    if (!comCorrentes) {
        QCOMPARE(Titulos(falsos.mensagens), QStringList{"Arquivos Mortos carregados"});
        QCOMPARE(Linhas(d.arquivoBanco()), Marcas({"C2"}));
        return;
    }
    QCOMPARE(Titulos(falsos.mensagens), QStringList{"Meses já nos dados correntes"});
    QCOMPARE(falsos.mensagens.ultima().texto,
             QStringLiteral("Os registros de Junho de 2009 já estão nos dados correntes.\r"
                            "Para consultá-los, carregue sem marcar \"Dados correntes\".\r"
                            "Nada foi carregado."));
    QCOMPARE(Linhas(d.arquivoBanco()), antes);
    QVERIFY(!Morto(d.arquivoBanco()));
    QVERIFY(!QFileInfo::exists(Original(d)));
    QVERIFY(!QFileInfo::exists(d.pasta() + QStringLiteral("Dados/Erros.txt")));
    QCOMPARE(janela.windowTitle(), manut::CaptionBase() + manut::SufixoSemMorto());

    // The load itself refuses too, naming the month, should it be called without the dialog.
    const manut::ResultadoCarga r = manut::CarregaMeses(d.arquivoBanco(), {junho, julho}, true);
    QCOMPARE(r.situacao, manut::ResultadoCarga::JaCorrentes);
    QCOMPARE(r.meses, QStringList{junho});
    QCOMPARE(Linhas(d.arquivoBanco()), antes);
}

void TesteCarga::restauro_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<bool>("morto");
    QTest::addColumn<bool>("original");

    const QStringList carregadas = Marcas({"200906"});
    QTest::newRow("não carregado") << "naoCarregado"
                                   << "Não existe arquivo morto carregado" << Marcas({"C1", "C2"}) << false << false;
    QTest::newRow("sem o original") << "semOriginal"
                                    << "Arquivo Original não existe" << carregadas << true << false;
    QTest::newRow("restaurado") << "bom"
                                << "Banco de Dados carregado" << Marcas({"C1", "C2"}) << false << false;
    QTest::newRow("original danificado") << "danificado"
                                         << "Tratamento de Erros" << carregadas << true << true;
    QTest::newRow("original de outro tipo") << "estranho"
                                            << "Tratamento de Erros" << carregadas << true << true;
}

void TesteCarga::restauro() {
    QFETCH(QString, caso);
    QFETCH(QString, titulo);
    QFETCH(QStringList, linhas);
    QFETCH(bool, morto);
    QFETCH(bool, original);

    comum::teste::InstalaFalsos falsos;
    PastaDadosTeste d;
    Prepara(d);
    Aponta(d);
    if (caso != QLatin1String("naoCarregado")) Carrega(d, {Mes(d, 2009, 6, 106)}, false);
    if (caso == QLatin1String("semOriginal")) QVERIFY(QFile::remove(Original(d)));
    if (caso == QLatin1String("danificado")) {
        // Torn in the middle: the header still reads, the tables do not.
        QFile f(Original(d));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(4096));
        f.write(QByteArray(f.size() - 4096, '\xAB'));
    }
    if (caso == QLatin1String("estranho")) {
        QFile::remove(Original(d));
        BancoDados::abre(Original(d), true)->executa("CREATE TABLE Outra (x)");
    }
    // Changes made while loaded are thrown away by a restore.
    if (caso == QLatin1String("bom")) {
        BancoDados::abre(d.arquivoBanco())->executa("DELETE FROM Compra");
        // And the copies of a load and a restore that died go.
        for (const char* sobra : {".~Empresa.mdb.carga.99998.tmp", ".~Empresa.mdb.corrente.99999.tmp-journal"}) {
            QFile f(d.pasta() + QStringLiteral("Dados/") + QLatin1String(sobra));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }

    const QFile::Permissions acesso = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    QVERIFY(QFile::setPermissions(d.arquivoBanco(), acesso));

    QWidget janela;
    janela.setWindowTitle(QStringLiteral("antes"));
    manut::RestaurandoArquivoCorrente(&janela);

    QCOMPARE(Titulos(falsos.mensagens), QStringList{titulo});
    QCOMPARE(falsos.mensagens.ultima().icone(),
             int(titulo == QLatin1String("Tratamento de Erros") ? vb::Critical : vb::Information));
    QCOMPARE(Linhas(d.arquivoBanco()), linhas);
    QCOMPARE(Morto(d.arquivoBanco()), morto);
    QCOMPARE(QFileInfo::exists(Original(d)), original);
    QCOMPARE(janela.windowTitle(),
             caso == QLatin1String("bom") ? manut::CaptionBase() + manut::SufixoSemMorto() : QStringLiteral("antes"));
    if (caso == QLatin1String("naoCarregado"))
        QCOMPARE(falsos.mensagens.ultima().texto,
                 QStringLiteral("Não existe nenhum arquivo morto carregado.\r"
                                "Portanto não é necessário restaurar arquivo corrente."));
    if (caso == QLatin1String("bom")) {
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Banco de dados corrente carregado com sucesso!"));
        QVERIFY(BancoDados::abre(d.arquivoBanco())->integro());
        // the restored file takes the current one's access, not the saved copy's read-only
        QCOMPARE(Acesso(d.arquivoBanco()), acesso);
        QCOMPARE(QDir(d.pasta() + QStringLiteral("Dados")).entryList({".~*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
}

// Another program holding the database: neither the load nor the restore changes anything.
void TesteCarga::outroProgramaAberto() {
    comum::teste::InstalaFalsos falsos;
    PastaDadosTeste d;
    Prepara(d);
    const QString junho = Mes(d, 2009, 6, 106);
    Aponta(d);
    {
        comum::teste::OutroPrograma outro(d.arquivoBanco());
        QVERIFY(outro.ativo());
        QWidget janela;
        comum::teste::QuandoModal([&](QWidget* w) {
            auto* dialogo = qobject_cast<manut::CarregarArq*>(w);
            QVERIFY(dialogo);
            dialogo->ListaMes->item(0)->setCheckState(Qt::Checked);
            dialogo->BotaoCarga[0]->click();
        });
        manut::CarregandoArquivosMortos(&janela);
        QCOMPARE(Titulos(falsos.mensagens), QStringList{"Banco de Dados em Uso"});
        QCOMPARE(Linhas(d.arquivoBanco()), Marcas({"C1", "C2"}));
        QVERIFY(!Morto(d.arquivoBanco()));
        QCOMPARE(janela.windowTitle(), manut::CaptionBase() + manut::SufixoSemMorto());
    }
    Carrega(d, {junho}, false);
    {
        comum::teste::OutroPrograma outro(d.arquivoBanco());
        QCOMPARE(manut::CarregaMeses(d.arquivoBanco(), {junho}, true).situacao, manut::ResultadoCarga::EmUso);
        falsos.mensagens.mostradas.clear();
        QWidget janela;
        manut::RestaurandoArquivoCorrente(&janela);
        QCOMPARE(Titulos(falsos.mensagens), QStringList{"Banco de Dados em Uso"});
        QCOMPARE(Linhas(d.arquivoBanco()), Marcas({"200906"}));
        QVERIFY(Morto(d.arquivoBanco()));
        QVERIFY(QFileInfo::exists(Original(d)));
    }
    // Once it has ended the restore goes through.
    QCOMPARE(manut::RestauraCorrente(d.arquivoBanco()).situacao, manut::ResultadoRestauro::Restaurado);
    QCOMPARE(Linhas(d.arquivoBanco()), Marcas({"C1", "C2"}));
}

// A crash anywhere in a load leaves the database as before or as after; the saved copy is not
// touched by the load itself, so the restore can always bring the current data back.
void TesteCarga::cargaSemQueda() {
    comum::teste::CasoQueda caso;
    caso.prepara = [](PastaDadosTeste& d) {
        Prepara(d);
        Mes(d, 2009, 6, 106);
        Mes(d, 2009, 7, 107);
        manut::RenovaOriginal(d.arquivoBanco());
        QFile::setPermissions(Original(d), QFile::ReadOwner | QFile::WriteOwner);
    };
    caso.comando = [](PastaDadosTeste& d) {
        const auto r = manut::CarregaMeses(
            d.arquivoBanco(), {PastaMorto(d) + "200906morto.mdb", PastaMorto(d) + "200907morto.mdb"}, false);
        if (r.situacao != manut::ResultadoCarga::Carregado) throw comum::ErroBanco(r.numero, r.descricao);
    };
    caso.opcoes.maximoPassos = 80;
    const auto r = comum::teste::VerificaQueda(caso);
    QVERIFY2(r.ok, qPrintable(r.texto));
}

// A crash anywhere in a restore leaves the database loaded (with its saved copy) or restored;
// the saved copy is either whole or gone.
void TesteCarga::restauroSemQueda() {
    comum::teste::CasoQueda caso;
    caso.prepara = [](PastaDadosTeste& d) {
        Prepara(d);
        Carrega(d, {Mes(d, 2009, 6, 106)}, false);
        QFile::setPermissions(Original(d), QFile::ReadOwner | QFile::WriteOwner);
    };
    caso.comando = [](PastaDadosTeste& d) {
        const auto r = manut::RestauraCorrente(d.arquivoBanco());
        if (r.situacao != manut::ResultadoRestauro::Restaurado) throw comum::ErroBanco(r.numero, r.descricao);
    };
    caso.opcoes.maximoPassos = 80;
    auto r = comum::teste::VerificaQueda(caso);
    QVERIFY2(r.ok, qPrintable(r.texto));
    caso.arquivo = QStringLiteral("Dados/Original.mdb");
    r = comum::teste::VerificaQueda(caso);
    QVERIFY2(r.ok, qPrintable(r.texto));
}

// The load's copy of the current file skips the second whole check only while the file is the one
// its saved copy was checked as: a page torn after that (no commit, so no counter moved) is still
// found, and nothing is loaded.
void TesteCarga::cargaSobreCorrenteDanificado() {
    PastaDadosTeste d;
    Prepara(d);
    const QString mes = Mes(d, 2009, 6, 106);
    Aponta(d);
    manut::RenovaOriginal(d.arquivoBanco());
    qint64 pagina = 0, raiz = 0;
    {
        auto b = BancoDados::abre(d.arquivoBanco());
        pagina = b->valor("PRAGMA page_size").toLongLong();
        // a table the load does not write: its page is read only by a whole check
        raiz = b->valor("SELECT rootpage FROM sqlite_master WHERE name = 'Clientes'").toLongLong();
    }
    QVERIFY(raiz > 1);
    {
        QFile f(d.arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((raiz - 1) * pagina));
        f.write(QByteArray(int(pagina), '\xAB'));
    }
    QFile f(d.arquivoBanco());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    const auto r = manut::CarregaMeses(d.arquivoBanco(), {mes}, true);
    QCOMPARE(r.situacao, manut::ResultadoCarga::Erro);
    QCOMPARE(r.numero, 3049);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == antes);
    QCOMPARE(QDir(d.pasta() + QStringLiteral("Dados")).entryList({".~*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A page copy of a file that a write died in (its pages half written, its journal left beside it)
// is the file as it was before that write, as the engine would read it.
void TesteCarga::copiaDeEscritaInterrompida() {
    PastaDadosTeste d;
    Prepara(d);
    QTemporaryDir outra;
    const QString quebrado = outra.filePath("Empresa.mdb");
    {
        auto b = BancoDados::abre(d.arquivoBanco());
        // a tiny cache: the write spills its pages into the file before any commit
        b->executa("PRAGMA cache_size = 2");
        b->executa("BEGIN IMMEDIATE");
        for (int i = 0; i < 3000; ++i)
            b->executa("INSERT INTO LivroComponentes (Codigo, Historico) VALUES (?, ?)",
                       {1000 + i, QString(90, QLatin1Char('x'))});
        QVERIFY(QFileInfo::exists(d.arquivoBanco() + "-journal"));
        // the files as a crash at this moment leaves them
        QVERIFY(QFile::copy(d.arquivoBanco(), quebrado));
        QVERIFY(QFile::copy(d.arquivoBanco() + "-journal", quebrado + "-journal"));
        b->executa("ROLLBACK");
    }
    const QString copia = outra.filePath("copia.mdb");
    manut::CopiaDasPaginas(quebrado, copia);
    QVERIFY(!QFileInfo::exists(copia + "-journal"));
    QCOMPARE(Linhas(copia), Marcas({"C1", "C2"}));
    QVERIFY(BancoDados::abre(copia)->integro());
}

QTEST_MAIN(TesteCarga)
#include "tst_manut_carga.moc"
