// Every program starts on an installation in a folder whose name has accents and blanks: the
// program folder's Caminho.dad as the installer writes it (UTF-8), as a Windows installation has
// it (Windows-1252), and naming letters Windows-1252 lacks; each program goes through the common
// start-up to its main window on that data folder, and the launcher reads the same folder.
#include "accounts/ui/Contas.h"
#include "bank/ui/Controle.h"
#include "cashbook/ui/Livro.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/TextoWindows.h"
#include "core/UsoBanco.h"
#include "core/Verificacao.h"
#include "launcher/ui/InicioMenu.h"
#include "launcher/ui/Menu.h"
#include "maintenance/core/VerificaBanco.h"
#include "maintenance/ui/Dadirurizi.h"
#include "mixes/ui/Traco.h"
#include "payables/ui/Principal.h"
#include "people/ui/Clientes.h"
#include "production/ui/FormVedididu.h"
#include "products/ui/Produtela.h"
#include "sales/ui/VendForm.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/Inicio.h"
#include "ui/JanelaPrincipal.h"
#include "warehouse/ui/AlmoxaForm.h"
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Ties what the start-up needs to know of a program to the function that builds its main window.
// Both go straight to IniciaJanelas, so a new program needs just one more element in Programas().
struct ProgramaDaSuite {
    comum::IdentidadePrograma identidade;
    comum::CarregaFormularios carrega;
};

// Returns a function rather than a window, so building the table creates no widget: the T is made
// when the function is called. It is made without a parent, and the test deletes it by hand at the
// end of the run.
template <class T> comum::CarregaFormularios Janela() {
    return [] { return new T; };
}

// Each program as its main.cpp starts it.
QList<ProgramaDaSuite> Programas() {
    // Built apart from the list because abrindoBanco is set by name afterwards. The other
    // identities leave it empty, and programa() relies on that to tell the maintenance program
    // from the rest.
    comum::IdentidadePrograma manutencao{"Manutenção dos Arquivos", "Dadirurizi", "Ajuda\\Dadirurizi.chm",
                                         "Módulo Dadirurizi"};
    manutencao.abrindoBanco = manut::AbrindoBanco;
    return {
        {{"Duvavoza Clientes, Fornecedores e Vendedores", "Duvavoza", "Ajuda\\Duvavoza.chm",
          "Módulo Duvavoza Clientes/Fornec."},
         Janela<pessoas::Clientes>()},
        {{"Produtos e Matérias-Primas", "Produtos", "Ajuda\\Produtos.chm", "Módulo Duvavoza de Produtos", true},
         Janela<produtos::Produtela>()},
        {{"Traços de Concreto", "Deviro", "Ajuda\\Traços de Concreto.chm", "Módulo Traços de Concreto"},
         Janela<tracos::Traco>()},
        {{"Rezove de Produtos e Serviços", "Rezove", "Ajuda\\Rezove.chm", "Módulo Rezove e Orçamentos", true},
         Janela<vendas::VendForm>()},
        {{"Relatórios de Produção", "Vedididu", "Ajuda\\Vedididu.chm", "Módulo Relatórios de Produção"},
         Janela<producao::FormVedididu>()},
        {{"Contas a Pagar e Receber", "Tesmira", "Ajuda\\Tesmira.chm", "Módulo Contas a Pagar e Receber"},
         Janela<pagar::Principal>()},
        {{"Duvavoza de Contas", "Contas", "Ajuda\\Contas.chm", "Módulo Duvavoza Plano de Contas"},
         Janela<contas::Contas>()},
        {{"Livro Caixa", "Ordalim", "Ajuda\\Contas.chm", "Módulo Livro Caixa"}, Janela<caixa::Livro>()},
        {{"Controle Bancário", "Quiroza", "Ajuda\\Quiroza.chm", "Módulo Controle Bancário."},
         Janela<banco::Controle>()},
        {{"Controle do Duzerarivuza", "Duzerarivuza", "Ajuda\\Duvavoza.chm", "Módulo Duzerarivuza"},
         Janela<almox::AlmoxaForm>()},
        {manutencao, Janela<manut::Dadirurizi>()},
    };
}

// How the program folder's Caminho.dad names the data folder.
enum class Escrita { Instalador, Windows1252, ComBom };

} // namespace

class TstInicioProgramas : public QObject {
    Q_OBJECT

    // The blank database of the test fixture, copied into each installation.
    comum::teste::PastaDadosTeste modelo_;
    // Owns the whole installation on disk; giving it a new folder in Instala deletes the tree of
    // the case before. The two paths below lie inside it and end in a slash, which the comparisons
    // with pastaDados depend on.
    std::unique_ptr<QTemporaryDir> raiz_;
    QString programas_;
    QString dados_;

    // Programas/ and a data folder named 'nome', laid out as ./suite install does.
    void Instala(const QString& nome, Escrita escrita) {
        raiz_ = std::make_unique<QTemporaryDir>();
        QVERIFY(raiz_->isValid());
        programas_ = raiz_->path() + "/Programas/";
        dados_ = raiz_->path() + '/' + nome + '/';
        // mkpath creates the missing parents too, so dados_ itself and its Dados folder come with
        // the deeper ones. This has to precede the copies below, since QFile::copy creates no
        // folder.
        for (const QString& pasta : {programas_, dados_ + "Dados/Arquivo Morto", dados_ + "Dados/Orçamentos",
                                     dados_ + "Dados/Rezove", dados_ + "Imagens", dados_ + "Sons"})
            QVERIFY(QDir().mkpath(pasta));
        QVERIFY(QFile::copy(modelo_.arquivoBanco(), dados_ + "Dados/Empresa.mdb"));
        QVERIFY(QFile::copy(modelo_.arquivoModelo(), dados_ + "Dados/Arquivo Morto/Modelo.mdb"));
        switch (escrita) {
        case Escrita::Instalador:
            QVERIFY(comum::GravaCaminhoDad(programas_, dados_));
            break;
        case Escrita::Windows1252:
            // The round trip shows that the whole path, the temporary folder's part included, can
            // be written in Windows-1252. A name such as "Łódź" would come back changed, and the
            // case would then test a damaged path instead of an encoding.
            QVERIFY(comum::DeWindows1252(comum::ParaWindows1252(dados_)) == dados_);
            QVERIFY(comum::GravaLinhasWindows(programas_ + "Caminho.dad", {dados_}));
            break;
        case Escrita::ComBom: {
            QFile f(programas_ + "Caminho.dad");
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file holds the UTF-8 mark, the path, one blank and CR LF, while the test expects
            // pastaDados to equal the path without any of them. The literal with the mark ends
            // before the path because a hexadecimal escape would take in following hexadecimal
            // digits.
            f.write("\xEF\xBB\xBF" + dados_.toUtf8() + " \r\n");
        } break;
        }
    }

private Q_SLOTS:
    void init() {
        // the fixture's values are not the installation's: the start-up sets them
        comum::programa().banco.reset();
        comum::programa().pastaDados.clear();
        comum::programa().CaminhoBanco.clear();
    }
    // Leaves the installation's folder in case the run made it the current one, since the next
    // case deletes that tree and some systems refuse to remove a current folder.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    // Crosses the three installations with the eleven programs, which gives 33 rows. A row carries
    // the index into Programas() instead of the element, so the slot must read the list in the
    // same order as it is built here.
    void programa_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<int>("escrita");
        const QList<ProgramaDaSuite> programas = Programas();
        const struct {
            const char* caso;
            const char* pasta;
            Escrita escrita;
        } instalacoes[] = {
            {"instalador", "Escritório São João", Escrita::Instalador},
            {"Windows-1252", "Escritório São João", Escrita::Windows1252},
            {"fora do 1252, com BOM", "Łódź Kőbánya ção", Escrita::ComBom},
        };
        for (const auto& inst : instalacoes)
            for (int i = 0; i < programas.size(); ++i)
                QTest::newRow(qPrintable(programas[i].identidade.executavel + ", " + inst.caso))
                    << i << QString::fromUtf8(inst.pasta) << int(inst.escrita);
    }
    void programa() {
        QFETCH(int, indice);
        QFETCH(QString, pasta);
        QFETCH(int, escrita);
        Instala(pasta, Escrita(escrita));
        const ProgramaDaSuite p = Programas().at(indice);

        // In place before the start-up runs, so a message it shows is recorded here and can be
        // quoted when a check fails.
        comum::teste::InstalaFalsos falsos;
        // Begins as a failure so that a start-up which leaves the result unset cannot pass for
        // Pronto.
        comum::ResultadoInicio r = comum::ResultadoInicio::FalhaServidor;
        // A QPointer becomes null if the window is destroyed while events run, so the wait for
        // visibility below can test it without touching a dead object.
        QPointer<comum::JanelaPrincipal> principal =
            comum::IniciaJanelas(p.identidade, p.carrega, {{}, programas_, {}}, nullptr, &r);
        QVERIFY2(principal, qPrintable(falsos.mensagens.textos().join(" | ")));
        QCOMPARE(r, comum::ResultadoInicio::Pronto);
        QVERIFY2(falsos.mensagens.mostradas.isEmpty(), qPrintable(falsos.mensagens.textos().join(" | ")));
        QCOMPARE(comum::programa().pastaDados, dados_);
        QVERIFY(comum::programa().PrincipalCarregado);
        // the maintenance window lets go of the database it checked; every other program holds it
        if (!p.identidade.abrindoBanco) QVERIFY(comum::programa().banco);
        // Compared in canonical form because the same file can be spelled in different ways. The
        // expected file was copied by Instala, so its canonical path is not the empty one that a
        // missing file gives.
        QCOMPARE(QFileInfo(comum::programa().CaminhoBanco).canonicalFilePath(),
                 QFileInfo(dados_ + "Dados/Empresa.mdb").canonicalFilePath());
        // the hand-over shows the main window
        QTRY_VERIFY(principal && principal->isVisible());

        // the run's end, as IniciaPrograma has it
        delete principal.data();
        comum::programa().empresa.reset();
        comum::programa().banco.reset();
        // Needs CaminhoBanco as the run left it; init() clears that path before the next row.
        comum::DesmarcaBancoEmUso(comum::programa().CaminhoBanco);
        comum::LiberaUsoBanco();
        comum::programa().PrincipalCarregado = false;
    }

    // The launcher has a start of its own; it reads Caminho.dad by the same rule.
    void lancador_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<int>("escrita");
        QTest::newRow("instalador") << "Escritório São João" << int(Escrita::Instalador);
        QTest::newRow("Windows-1252") << "Escritório São João" << int(Escrita::Windows1252);
        QTest::newRow("fora do 1252, com BOM") << "Łódź Kőbánya ção" << int(Escrita::ComBom);
    }
    void lancador() {
        QFETCH(QString, pasta);
        QFETCH(int, escrita);
        Instala(pasta, Escrita(escrita));
        comum::teste::InstalaFalsos falsos;
        // IniciaMenu takes no arguments, so the program folder is set in the shared state
        // beforehand; the other programs receive it through IniciaJanelas.
        comum::programa().pastaPrograma = programas_;
        const auto menu = menu::IniciaMenu();
        QVERIFY(menu);
        QVERIFY2(falsos.mensagens.mostradas.isEmpty(), qPrintable(falsos.mensagens.textos().join(" | ")));
        QCOMPARE(comum::programa().pastaDados, dados_);
    }
};

QTEST_MAIN(TstInicioProgramas)
#include "tst_inicio_programas.moc"
