// The launcher with the data folder out of reach (server off, empty or wrong Caminho.dad): its
// theme pictures, sounds and help come from the program folder, where the installation keeps them.
#include "core/AjudaSuporte.h"
#include "core/Comum.h"
#include "core/Programa.h"
#include "core/Temas.h"
#include "testing/Falsos.h"
#include "ui/InicioMenu.h"
#include "ui/Menu.h"
#include "ui/ServicosReais.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace menu;

namespace {
QString Asset(const QString& nome) {
    return qEnvironmentVariable("SUITE_SOURCE_DIR") + QStringLiteral("/assets/Imagens/") + nome;
}

bool Grava(const QString& arquivo, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
}

// Imagens/, Sons/ and Ajuda/ as ./suite install lays them out; the help pages name their folder
// so a test can tell which copy opened.
bool Instala(const QString& pasta, const QByteArray& marca, bool temaTrocado = false) {
    bool ok = true;
    for (int t = 0; t < TotalTemas; ++t) {
        // A second installation's copy of the chosen theme shows another picture.
        const QString origem = Asset(NomeTema(temaTrocado && t == 1 ? 3 : t));
        const QString destino = pasta + QStringLiteral("/Imagens/") + NomeTema(t);
        ok &= QDir().mkpath(pasta + QStringLiteral("/Imagens")) && QFile::copy(origem, destino);
    }
    ok &= Grava(pasta + QStringLiteral("/Sons/mousecli.wav"), "RIFF");
    ok &= Grava(pasta + QStringLiteral("/Ajuda/Menu/index.html"), marca);
    ok &= Grava(pasta + QStringLiteral("/Ajuda/Sobre o Sistema/30020.html"), marca);
    ok &= Grava(pasta + QStringLiteral("/Ajuda/Duvavoza/index.html"), marca);
    return ok;
}
} // namespace

class TesteSemDados : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> raiz_;
    QString programa_;

private Q_SLOTS:
    void init() {
        raiz_ = std::make_unique<QTemporaryDir>();
        programa_ = raiz_->filePath(QStringLiteral("Programas"));
        QVERIFY(Instala(programa_, "programa"));
        comum::programa().pastaPrograma = programa_ + '/';
        comum::programa().pastaDados.clear();
    }

    void semPastaDeDados_data() {
        QTest::addColumn<QString>("caminhoDad"); // {raiz} stands for the test's folder
        QTest::addColumn<bool>("dadosComCopias");
        QTest::newRow("Caminho.dad names a missing folder") << "{raiz}/servidor/desligado/Lumetra/\r\n" << false;
        QTest::newRow("Caminho.dad names a missing folder, Windows style") << "\\\\servidor\\Lumetra\\\r\n" << false;
        QTest::newRow("empty Caminho.dad") << "" << false;
        QTest::newRow("data folder without pictures or help") << "{raiz}/Dados/\r\n" << false;
        QTest::newRow("data folder with its own copies: the program folder's win") << "{raiz}/Dados/\r\n" << true;
    }

    void semPastaDeDados() {
        QFETCH(QString, caminhoDad);
        QFETCH(bool, dadosComCopias);
        QVERIFY(QDir(raiz_->path()).mkpath(QStringLiteral("Dados/Dados")));
        if (dadosComCopias) QVERIFY(Instala(raiz_->filePath(QStringLiteral("Dados")), "dados", true));
        caminhoDad.replace(QStringLiteral("{raiz}"), raiz_->path());
        QVERIFY(Grava(programa_ + QStringLiteral("/Caminho.dad"), caminhoDad.toLatin1()));

        comum::teste::InstalaFalsos falsos;
        falsos.configuracoes.valores[QStringLiteral("Lumetra/Cores/Usuario")] = QStringLiteral("1");
        const auto menu = IniciaMenu();
        QVERIFY(menu);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());

        // The chosen theme, not the built-in grey, and the program folder's copy of it.
        QVERIFY(!menu->fundoEmbutido());
        QCOMPARE(menu->fundo().toImage(), QPixmap(programa_ + QStringLiteral("/Imagens/Padrao_Dourado.bmp")).toImage());

        // F1: the click sound and the launcher's help, both from the program folder.
        QTest::keyClick(menu.get(), Qt::Key_F1);
        QCOMPARE(falsos.sons.tocados, QStringList{programa_ + QStringLiteral("/Sons/mousecli.wav")});
        QCOMPARE(falsos.ajuda.abertas.size(), 1);
        const auto& [arquivo, contexto] = falsos.ajuda.abertas[0];
        QCOMPARE(contexto, 0);
        QCOMPARE(comum::PaginaAjuda(arquivo, contexto), programa_ + QStringLiteral("/Ajuda/Menu/index.html"));

        // The about box's help and a program's own help through the common opener.
        Ajuda(30020);
        QCOMPARE(comum::PaginaAjuda(falsos.ajuda.abertas.last().first, 30020),
                 programa_ + QStringLiteral("/Ajuda/Sobre o Sistema/30020.html"));
        comum::programa().identidade.arquivoAjuda = QStringLiteral("Ajuda\\Duvavoza.chm");
        comum::Ajuda(0);
        QCOMPARE(comum::PaginaAjuda(falsos.ajuda.abertas.last().first, 0),
                 programa_ + QStringLiteral("/Ajuda/Duvavoza/index.html"));
        QCOMPARE(comum::CaminhoAjuda(30020), programa_ + QStringLiteral("/Ajuda/Sobre o Sistema.chm"));
    }
};

QTEST_MAIN(TesteSemDados)
#include "tst_sem_dados.moc"
