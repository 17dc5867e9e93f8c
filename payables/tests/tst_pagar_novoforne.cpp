// The payables quick person entry: insert and edit modes of the four kinds with their captions,
// what a save writes and hands back, the two name lists of a kind kept in step, the copies to the
// second address, the state of a known city, the identity captions, Enter, the refusals (a blank
// or existing name, a value wider than its column, a person not found) and the save under the
// crash and two-writer harnesses.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "people/core/GravandoPessoa.h"
#include "people/core/Pessoa.h"
#include "testing/Campos.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "testing/Queda.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/NovoForne.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QtTest>
#include <array>
#include <functional>

using comum::BancoDados;
using pagar::NovoForne;

using comum::teste::PerdeFoco;
using comum::teste::Vezes;

namespace {

// Cities 801 Lins (SP), 802 Bauru (no state), 803 with an apostrophe; activities per kind, one
// stored with trailing blanks; a full supplier (a natural person, billing city deleted), a seller,
// a customer and a supplier of the same name, a buyer.
void Dados(BancoDados& b) {
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado, Marca) VALUES (801, 'Lins', 'SP', 0), "
              "(802, 'Bauru', NULL, 0), (803, 'Santa Bárbara d''Oeste', 'SP', 0)");
    b.executa("INSERT INTO Atividades (Codigo, Tipo, Nome, Marca) VALUES (901, 1, 'Revenda  ', 0), "
              "(902, 0, 'Olaria', 0), (903, 2, 'Representante', 0)");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Atividade, PessoaFisica, Restricao, CGC, IE, Fone, Fax, "
              "Email, URL, EndCom, BairroCom, CepCom, CidadeCom, EstadoCom, ContatoCom, MemoCom, EndRes, BairroRes, "
              "CepRes, CidadeRes, EstadoRes, ContatoRes, MemoRes, Marca, AtrasoMedio, Ativo) VALUES "
              "(501, 1, 'Cimentos Beta', 901, -1, -1, '123.456.789-01', '12.345-X', '(014) 35 2200-0000', "
              "'(014) 99 8888-7777', 'beta@exemplo.com.br', 'www.beta.com.br', 'Rua A, 1', 'Centro', '16.400-000', "
              "999, 'SP', 'Bia', 'Paga em dia', 'Av. B, 2', 'Vila', '17.010-000', 801, 'SP', 'Zé', 'Portão azul', "
              "0, 7, -1)");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Atividade, Marca) VALUES (502, 2, 'Vitor Vendas', 903, 0), "
              "(503, 1, 'Areal Gama', 0, 0), (504, 0, 'Areal Gama', 0, 0), (505, 3, 'Pedreira D''Ávila', 0, 0)");
}

QVariantMap Linha(BancoDados& b, qint64 codigo) {
    QSqlQuery q = b.consulta("SELECT * FROM Clientes WHERE Codigo = ?", {codigo});
    QVariantMap m;
    if (!q.next()) return m;
    for (int i = 0; i < q.record().count(); ++i)
        m[q.record().fieldName(i)] = q.value(i);
    return m;
}

// Everything a save may touch, to prove a refusal or a cancel wrote nothing.
QString Foto(BancoDados& b) {
    QString f;
    for (const char* sql : {"SELECT * FROM Clientes ORDER BY Codigo", "SELECT * FROM Cidades ORDER BY Codigo",
                            "SELECT * FROM Atividades ORDER BY Codigo"}) {
        QSqlQuery q = b.consulta(QString::fromLatin1(sql));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                f += q.value(i).toString() + QLatin1Char('|');
    }
    return f;
}

// The main window's four person boxes and its quick entry, filled as the window fills them.
struct Entrada {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    BancoDados& b;
    QWidget janela;
    std::array<comum::CaixaEntrada*, 4> listas{};
    NovoForne* d = nullptr;

    Entrada() : b(dados.usaNoPrograma()) {
        Dados(b);
        d = &pagar::NovoForneDe(&janela, b);
        for (int k = 0; k < 4; ++k) {
            listas[size_t(k)] = new comum::CaixaEntrada(&janela);
            listas[size_t(k)]->DefineOrdenada(true);
            const QStringList nomes = pessoas::NomesDePessoas(b, k);
            listas[size_t(k)]->Preenche(nomes);
            d->DefineListaPrincipal(k, listas[size_t(k)]);
            d->PreencheNomes(k, nomes);
        }
    }
    // Opens the dialog; `f` works it from inside its modal loop and must close it.
    bool insere(int tipo, const QString& nome, const std::function<void(NovoForne&)>& f) {
        comum::teste::QuandoModal([this, f](QWidget*) { f(*d); });
        return d->Inserindo(tipo, nome);
    }
    bool edita(int tipo, const QString& nome, const std::function<void(NovoForne&)>& f) {
        comum::teste::QuandoModal([this, f](QWidget*) { f(*d); });
        return d->Editando(tipo, nome);
    }
    qint64 codigoDe(const QString& nome, int tipo) const {
        return b.valor("SELECT Codigo FROM Clientes WHERE Nome = ? AND Tipo = ?", {nome, tipo}).toLongLong();
    }
};

} // namespace

class TstPagarNovoForne : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void insercao_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("cliente") << 0 << "Inserir Cliente";
        QTest::newRow("fornecedor") << 1 << "Inserir Fornecedor";
        QTest::newRow("vendedor") << 2 << "Inserir Vendedor";
        QTest::newRow("comprador") << 3 << "Inserir Comprador";
    }
    // A name typed in the main window and nothing else: the kind's caption, name box and
    // activities, one new row with the empty masks and no codes, the name in both lists once.
    void insercao() {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        Entrada e;
        const bool ok = e.insere(tipo, "Nova Pessoa", [&](NovoForne& d) {
            QCOMPARE(d.windowTitle(), titulo);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(d.ComboNome(k)->isHidden(), k != tipo);
            QCOMPARE(d.ComboNome(tipo)->Texto(), QStringLiteral("Nova Pessoa"));
            QCOMPARE(d.Posta()->Atual(), 0);
            QCOMPARE(d.Combo(1)->Quantidade(),
                     e.b.valor("SELECT COUNT(*) FROM Atividades WHERE Tipo = ?", {tipo}).toInt());
            QCOMPARE(d.IE()->text(), QStringLiteral("Insc. Est."));
            QCOMPARE(d.ComboCidC()->Quantidade(), 3);
            d.BotaoLinha(0)->click();
        });
        QVERIFY(ok);
        QVERIFY(e.d->Confirmado());
        QVERIFY(comum::programa().FoiConfirmado);
        QVERIFY(!e.d->isVisible());
        QCOMPARE(e.d->NomeDigitado(), QStringLiteral("Nova Pessoa"));
        QVERIFY(e.d->NomeDuvavoza().isEmpty());
        QVERIFY(e.falsos.mensagens.mostradas.isEmpty());
        const QVariantMap p = Linha(e.b, e.codigoDe("Nova Pessoa", tipo));
        QCOMPARE(p.value("Tipo").toInt(), tipo);
        QCOMPARE(p.value("Atividade").toInt(), 0);
        QCOMPARE(p.value("CidadeCom").toInt(), 0);
        QCOMPARE(p.value("CidadeRes").toInt(), 0);
        QCOMPARE(p.value("PessoaFisica").toInt(), 0);
        QCOMPARE(p.value("Restricao").toInt(), 0);
        QCOMPARE(p.value("Marca").toInt(), 0);
        QCOMPARE(p.value("Fone").toString(), QStringLiteral("(0__) __ ____-____"));
        QCOMPARE(p.value("Fax").toString(), QStringLiteral("(0__) __ ____-____"));
        QCOMPARE(p.value("CepCom").toString(), QStringLiteral("__.___-___"));
        QCOMPARE(p.value("CepRes").toString(), QStringLiteral("__.___-___"));
        QCOMPARE(p.value("CGC").toString(), QStringLiteral("__.___.___/____-__"));
        QCOMPARE(p.value("IE").toString(), QString());
        QCOMPARE(Vezes(e.listas[size_t(tipo)], "Nova Pessoa"), 1);
        QCOMPARE(Vezes(e.d->ComboNome(tipo), "Nova Pessoa"), 1);
        QCOMPARE(e.listas[size_t(tipo)]->Quantidade(), e.d->ComboNome(tipo)->Quantidade());
        for (int i = 1; i <= e.listas[size_t(tipo)]->Quantidade(); ++i)
            QCOMPARE(e.listas[size_t(tipo)]->Item(i), e.d->ComboNome(tipo)->Item(i));
    }

    // Every box reaches its column; the name lengthened in the dialog is the one stored and
    // handed back; an activity new to the kind is added for it alone, trimmed; a new city typed
    // in both addresses is added once, with its state, to both city lists.
    void insercaoCompleta() {
        Entrada e;
        const bool ok = e.insere(2, "Nova", [&](NovoForne& d) {
            d.ComboNome(2)->DefineTexto("Nova Representante");
            d.Combo(1)->DefineTexto("  Olaria  ");
            d.PessoaFisica()->click();
            d.Restricao()->setChecked(true);
            d.Text(2)->DefineTexto("12345678901");
            d.Text(3)->DefineTexto("12.345-X");
            d.Text(4)->DefineTexto("14352200"
                                   "0000");
            d.Texto(6)->setText("nova@exemplo.com.br");
            d.Texto(7)->setText("www.nova.com.br");
            d.TextoC(0)->setText("Rua das Flores, 10");
            d.CepC()->DefineTexto("16400000");
            d.ComboCidC()->DefineTexto(" Garça ");
            d.ComboEstC()->DefineTexto("SP");
            d.MemoC()->setPlainText("Entrega pela manhã");
            d.ComboCidR()->DefineTexto("Garça");
            d.MemoR()->setPlainText("Fundos");
            d.BotaoLinha(0)->click();
        });
        QVERIFY(ok);
        QCOMPARE(e.d->NomeDigitado(), QStringLiteral("Nova Representante"));
        const qint64 atividade =
            e.b.valor("SELECT Codigo FROM Atividades WHERE Nome = 'Olaria' AND Tipo = 2").toLongLong();
        QVERIFY(atividade > 0);
        QCOMPARE(e.b.valor("SELECT Nome FROM Atividades WHERE Codigo = 902").toString(), QStringLiteral("Olaria"));
        QCOMPARE(e.b.valor("SELECT COUNT(*) FROM Cidades WHERE Nome = 'Garça'").toInt(), 1);
        const qint64 cidade = e.b.valor("SELECT Codigo FROM Cidades WHERE Nome = 'Garça'").toLongLong();
        QCOMPARE(e.b.valor("SELECT Estado FROM Cidades WHERE Codigo = ?", {cidade}).toString(), QStringLiteral("SP"));
        const QVariantMap p = Linha(e.b, e.codigoDe("Nova Representante", 2));
        QCOMPARE(p.value("Atividade").toLongLong(), atividade);
        QCOMPARE(p.value("PessoaFisica").toInt(), -1);
        QCOMPARE(p.value("Restricao").toInt(), -1);
        QCOMPARE(p.value("CGC").toString(), QStringLiteral("123.456.789-01"));
        QCOMPARE(p.value("IE").toString(), QStringLiteral("12.345-X"));
        QCOMPARE(p.value("Fone").toString(), QStringLiteral("(014) 35 2200-0000"));
        QCOMPARE(p.value("Email").toString(), QStringLiteral("nova@exemplo.com.br"));
        QCOMPARE(p.value("URL").toString(), QStringLiteral("www.nova.com.br"));
        QCOMPARE(p.value("EndCom").toString(), QStringLiteral("Rua das Flores, 10"));
        QCOMPARE(p.value("CepCom").toString(), QStringLiteral("16.400-000"));
        QCOMPARE(p.value("CidadeCom").toLongLong(), cidade);
        QCOMPARE(p.value("CidadeRes").toLongLong(), cidade);
        QCOMPARE(p.value("EstadoCom").toString(), QStringLiteral("SP"));
        QCOMPARE(p.value("MemoCom").toString(), QStringLiteral("Entrega pela manhã"));
        QCOMPARE(p.value("MemoRes").toString(), QStringLiteral("Fundos"));
        QCOMPARE(Vezes(e.d->ComboCidC(), "Garça"), 1);
        QCOMPARE(Vezes(e.d->ComboCidR(), "Garça"), 1);
        QCOMPARE(Vezes(e.listas[2], "Nova Representante"), 1);
        QCOMPARE(Vezes(e.listas[2], "Vitor Vendas"), 1);
    }

    // Edit mode: the stored person found by name (letter case aside) and kind, every box filled
    // (the identity captions and mask of a natural person, the activity trimmed, a deleted city
    // empty); a new name changes that row, by its code, and replaces the old name in both lists.
    void edicao() {
        Entrada e;
        const int antes = e.b.valor("SELECT COUNT(*) FROM Clientes").toInt();
        const bool ok = e.edita(1, "cimentos beta", [&](NovoForne& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editar Fornecedor"));
            QVERIFY(!d.ComboNome(1)->isHidden());
            QCOMPARE(d.ComboNome(1)->Texto(), QStringLiteral("Cimentos Beta"));
            QVERIFY(d.PessoaFisica()->isChecked());
            QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPF"));
            QCOMPARE(d.IE()->text(), QStringLiteral("R.G."));
            QCOMPARE(d.Text(2)->Mascara(), QStringLiteral("999.999.999-99"));
            QCOMPARE(d.Text(2)->Texto(), QStringLiteral("123.456.789-01"));
            QCOMPARE(d.Text(3)->Texto(), QStringLiteral("12.345-X"));
            QVERIFY(d.Restricao()->isChecked());
            QCOMPARE(d.Combo(1)->Texto(), QStringLiteral("Revenda"));
            QCOMPARE(d.ComboCidC()->Texto(), QString());
            QCOMPARE(d.ComboEstC()->Texto(), QStringLiteral("SP"));
            QCOMPARE(d.ComboCidR()->Texto(), QStringLiteral("Lins"));
            QCOMPARE(d.TextoR(5)->text(), QStringLiteral("Zé"));
            QCOMPARE(d.MemoR()->toPlainText(), QStringLiteral("Portão azul"));
            QCOMPARE(d.Texto(7)->text(), QStringLiteral("www.beta.com.br"));
            d.ComboNome(1)->DefineTexto("Cimentos Beta Ltda");
            d.BotaoLinha(0)->click();
        });
        QVERIFY(ok);
        QCOMPARE(e.d->NomeDigitado(), QStringLiteral("Cimentos Beta Ltda"));
        QVERIFY(e.d->NomeDuvavoza().isEmpty());
        QCOMPARE(e.b.valor("SELECT COUNT(*) FROM Clientes").toInt(), antes);
        const QVariantMap p = Linha(e.b, 501);
        QCOMPARE(p.value("Nome").toString(), QStringLiteral("Cimentos Beta Ltda"));
        QCOMPARE(p.value("CGC").toString(), QStringLiteral("123.456.789-01"));
        QCOMPARE(p.value("Atividade").toInt(), 901);
        QCOMPARE(p.value("CidadeCom").toInt(), 0);
        QCOMPARE(p.value("CidadeRes").toInt(), 801);
        QCOMPARE(p.value("AtrasoMedio").toInt(), 7); // columns the dialog does not show are kept
        for (const comum::CaixaEntrada* lista : {static_cast<const comum::CaixaEntrada*>(e.listas[1]),
                                                 static_cast<const comum::CaixaEntrada*>(e.d->ComboNome(1))}) {
            QCOMPARE(Vezes(lista, "Cimentos Beta"), 0);
            QCOMPARE(Vezes(lista, "Cimentos Beta Ltda"), 1);
            QCOMPARE(lista->Quantidade(), 2);
        }

        // The next opening from a person box starts in insert mode with every box cleared.
        const bool outra = e.insere(1, "Outro", [&](NovoForne& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Inserir Fornecedor"));
            QVERIFY(!d.PessoaFisica()->isChecked());
            QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPJ"));
            QCOMPARE(d.Text(2)->Texto(), QStringLiteral("__.___.___/____-__"));
            QCOMPARE(d.ComboCidR()->Texto(), QString());
            QCOMPARE(d.MemoR()->toPlainText(), QString());
            d.BotaoLinha(1)->click();
        });
        QVERIFY(!outra);
    }

    // The supplier changed or deleted on another PC while the entry shows it: "OK" writes nothing,
    // says which, and the entry closes unconfirmed.
    void edicaoSobreOutroPC_data() {
        QTest::addColumn<QString>("outroPc");
        QTest::addColumn<QString>("texto");
        QTest::newRow("alterado") << "UPDATE Clientes SET Fone = '1' WHERE Codigo = 501"
                                  << "Este registro foi alterado em outro computador ou programa.\r"
                                     "As alterações não foram gravadas.";
        QTest::newRow("excluído") << "DELETE FROM Clientes WHERE Codigo = 501"
                                  << "Este registro foi excluído em outro computador.\r"
                                     "As alterações não foram gravadas.";
    }
    void edicaoSobreOutroPC() {
        QFETCH(QString, outroPc);
        QFETCH(QString, texto);
        Entrada e;
        const bool ok = e.edita(1, "cimentos beta", [&](NovoForne& d) {
            d.Texto(7)->setText("www.novo.com.br");
            e.b.executa(outroPc);
            d.BotaoLinha(0)->click();
        });
        QVERIFY(!ok);
        QCOMPARE(e.falsos.mensagens.ultima().texto, texto);
        QCOMPARE(e.b.valor("SELECT COUNT(*) FROM Clientes WHERE URL = 'www.novo.com.br'").toInt(), 0);
    }

    void naoEncontrado_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("outro tipo") << 3 << "Cimentos Beta";
        QTest::newRow("branco na frente") << 1 << " Cimentos Beta";
        QTest::newRow("inexistente") << 2 << "Ninguém";
        QTest::newRow("vazio") << 0 << "";
    }
    // A person the look-up cannot find: "Nome não existente!", the dialog never shown, nothing
    // handed back.
    void naoEncontrado() {
        QFETCH(int, tipo);
        QFETCH(QString, nome);
        Entrada e;
        QVERIFY(!e.d->Editando(tipo, nome));
        QVERIFY(!e.d->isVisible());
        QVERIFY(!e.d->Confirmado());
        QVERIFY(e.d->NomeDuvavoza().isEmpty());
        QCOMPARE(e.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(e.falsos.mensagens.ultima().texto, QStringLiteral("Nome não existente!"));
        QCOMPARE(e.falsos.mensagens.ultima().titulo, QStringLiteral("Nome não encontrado"));
        QCOMPARE(e.falsos.mensagens.ultima().icone(), 64);

        // A name with an apostrophe is found like any other.
        const bool achou = e.edita(3, "Pedreira D'Ávila", [](NovoForne& d) {
            QCOMPARE(d.ComboNome(3)->Texto(), QStringLiteral("Pedreira D'Ávila"));
            d.BotaoLinha(1)->click();
        });
        QVERIFY(!achou);
        QCOMPARE(e.falsos.mensagens.mostradas.size(), 1);
    }

    void recusas_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("editar"); // the person to edit; empty inserts
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("ie");
        QTest::addColumn<QString>("mensagem"); // empty: saved
        QTest::newRow("nome em branco") << 1 << ""
                                        << "   "
                                        << ""
                                        << "Nome do Fornecedor em Branco.";
        QTest::newRow("nome existente") << 1 << ""
                                        << " areal GAMA "
                                        << ""
                                        << "O nome deste Fornecedor já existe.";
        QTest::newRow("renomear para existente") << 1 << "Cimentos Beta"
                                                 << "Areal Gama"
                                                 << ""
                                                 << "O nome deste Fornecedor já existe.";
        // the main window's box hands over a name longer than the column
        QTest::newRow("nome longo") << 1 << "" << QString(43, QLatin1Char('N')) << ""
                                    << "O campo Nome aceita no máximo 42 caracteres.";
        QTest::newRow("mesmo nome de outro tipo") << 3 << ""
                                                  << "Areal Gama"
                                                  << ""
                                                  << "";
        QTest::newRow("manter o proprio nome") << 1 << "Cimentos Beta"
                                               << "Cimentos Beta"
                                               << "12.345-X"
                                               << "";
    }
    // A refused save tells why, keeps the dialog open with what was typed and writes nothing;
    // the cancel that follows hands back nothing.
    void recusas() {
        QFETCH(int, tipo);
        QFETCH(QString, editar);
        QFETCH(QString, nome);
        QFETCH(QString, ie);
        QFETCH(QString, mensagem);
        Entrada e;
        const QString antes = Foto(e.b);
        const int nomes = e.listas[size_t(tipo)]->Quantidade();
        const auto trabalha = [&](NovoForne& d) {
            d.ComboNome(tipo)->DefineTexto(nome);
            d.Text(3)->DefineTexto(ie);
            d.BotaoLinha(0)->click();
            if (mensagem.isEmpty()) return;
            QVERIFY(d.isVisible());
            QVERIFY(!d.Confirmado());
            QCOMPARE(d.ComboNome(tipo)->Texto(), nome);
            QCOMPARE(Foto(e.b), antes);
            d.BotaoLinha(1)->click();
        };
        const bool ok = editar.isEmpty() ? e.insere(tipo, nome, trabalha) : e.edita(tipo, editar, trabalha);
        QCOMPARE(ok, mensagem.isEmpty());
        QVERIFY(!e.d->isVisible());
        if (mensagem.isEmpty()) {
            QVERIFY(e.falsos.mensagens.mostradas.isEmpty());
            QCOMPARE(e.b.valor("SELECT COUNT(*) FROM Clientes WHERE Nome = ? AND Tipo = ?", {nome, tipo}).toInt(), 1);
            QCOMPARE(e.listas[size_t(tipo)]->Quantidade(), nomes + (editar.isEmpty() ? 1 : 0));
        } else {
            QCOMPARE(e.falsos.mensagens.ultima().texto, mensagem);
            QCOMPARE(Foto(e.b), antes);
            QCOMPARE(e.listas[size_t(tipo)]->Quantidade(), nomes);
            QVERIFY(e.d->NomeDuvavoza().isEmpty());
        }
    }

    void larguras_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("recusado"); // the caption refused; empty when it fits
        QTest::newRow("identidade cabe") << "ie" << 20 << "";
        QTest::newRow("identidade longa") << "ie" << 21 << "Insc. Est.";
        QTest::newRow("observacoes longas") << "memo" << 256 << "Observações";
        QTest::newRow("cidade com brancos cabe") << "cidade" << 42 << "";
    }
    // Values wider than their columns are named before anything is written; the city and the
    // activity are stored trimmed, so their blanks do not count.
    void larguras() {
        QFETCH(QString, campo);
        QFETCH(int, tamanho);
        QFETCH(QString, recusado);
        pessoas::Pessoa p;
        p.nome = QStringLiteral("Nome");
        const QString texto(tamanho, QLatin1Char('x'));
        if (campo == "ie") p.ie = texto;
        if (campo == "memo") p.res.memo = texto;
        if (campo == "cidade") p.com.cidade = QStringLiteral("  ") + texto + QStringLiteral("  ");
        const auto longo = pessoas::CampoLongoDemais(p);
        QCOMPARE(longo ? longo->campo : QString(), recusado);
    }

    // The billing address fills the empty boxes of the second one as each box is left (never the
    // notes); a known city's state goes to its address's state box, a city without a state or an
    // unknown one leaves it; the natural-person mark switches captions and mask; Cancelar after
    // all that writes nothing.
    void copiasEstadoECancelar() {
        Entrada e;
        comum::programa().FoiConfirmado = true; // left by an earlier dialog
        const QString antes = Foto(e.b);
        const bool ok = e.insere(1, "Nova Forne", [&](NovoForne& d) {
            d.TextoR(1)->setText("Vila");
            d.TextoC(0)->setText("Rua A, 1");
            PerdeFoco(d.TextoC(0));
            d.TextoC(1)->setText("Centro");
            PerdeFoco(d.TextoC(1));
            d.TextoC(5)->setText("Bia");
            PerdeFoco(d.TextoC(5));
            d.CepC()->DefineTexto("16400000");
            Q_EMIT d.CepC()->perdeuFoco();
            d.MemoC()->setPlainText("Só de manhã");
            QCOMPARE(d.TextoR(0)->text(), QStringLiteral("Rua A, 1"));
            QCOMPARE(d.TextoR(1)->text(), QStringLiteral("Vila"));
            QCOMPARE(d.TextoR(5)->text(), QStringLiteral("Bia"));
            QCOMPARE(d.CepR()->Texto(), QStringLiteral("16.400-000"));

            d.ComboCidC()->DefineTexto("lins");
            QCOMPARE(d.ComboEstC()->Texto(), QStringLiteral("SP"));
            Q_EMIT d.ComboCidC()->perdeuFoco();
            Q_EMIT d.ComboEstC()->perdeuFoco();
            QCOMPARE(d.ComboCidR()->Texto(), QStringLiteral("lins"));
            QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("SP"));
            d.ComboEstR()->DefineTexto("RJ");
            d.ComboCidR()->DefineTexto("Bauru");
            QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("RJ"));
            d.ComboCidR()->DefineTexto("Cidade Nenhuma");
            QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("RJ"));
            d.ComboCidR()->DefineTexto("Santa Bárbara d'Oeste");
            QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("SP"));
            QCOMPARE(d.MemoR()->toPlainText(), QString());

            d.PessoaFisica()->click();
            QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPF"));
            QCOMPARE(d.IE()->text(), QStringLiteral("R.G."));
            QCOMPARE(d.Text(2)->Mascara(), QStringLiteral("999.999.999-99"));
            d.PessoaFisica()->click();
            QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPJ"));
            QCOMPARE(d.IE()->text(), QStringLiteral("Inscr.Est."));
            QCOMPARE(d.Text(2)->Mascara(), QStringLiteral("99.999.999/9999-99"));
            d.BotaoLinha(1)->click();
        });
        QVERIFY(!ok);
        QVERIFY(!e.d->Confirmado());
        QVERIFY(!comum::programa().FoiConfirmado);
        QCOMPARE(e.d->NomeDigitado(), QStringLiteral("Nova Forne"));
        QCOMPARE(Foto(e.b), antes);
        QCOMPARE(Vezes(e.listas[1], "Nova Forne"), 0);
    }

    // A city shared with other people keeps its name and, saved with an empty state box, its state.
    void cidadeCompartilhada() {
        Entrada e;
        QVERIFY(e.insere(0, "Nova Cliente", [](NovoForne& d) {
            d.ComboCidC()->DefineTexto("LINS");
            d.ComboEstC()->DefineTexto(QString());
            d.BotaoLinha(0)->click();
        }));
        QCOMPARE(e.b.valor("SELECT Nome || '/' || Estado FROM Cidades WHERE Codigo = 801").toString(),
                 QStringLiteral("Lins/SP"));
        QCOMPARE(Linha(e.b, e.codigoDe("Nova Cliente", 0)).value("CidadeCom").toInt(), 801);
        QCOMPARE(e.b.valor("SELECT COUNT(*) FROM Cidades").toInt(), 3);
    }

    // Enter moves on from the boxes and from both buttons without pressing them; from the web
    // box it goes to the billing street; leaving the billing notes shows the third tab.
    void enter() {
        Entrada e;
        const bool ok = e.insere(1, "Pela Tecla", [&](NovoForne& d) {
            QTRY_VERIFY(d.ComboNome(1)->editor()->hasFocus());
            QTest::keyClick(d.ComboNome(1)->editor(), Qt::Key_Return);
            QTRY_VERIFY(d.Combo(1)->editor()->hasFocus());
            d.Texto(7)->setFocus();
            QTest::keyClick(d.Texto(7), Qt::Key_Return);
            QCOMPARE(d.Posta()->Atual(), 1);
            QTRY_VERIFY(d.TextoC(0)->hasFocus());
            d.MemoC()->setFocus();
            QTRY_VERIFY(d.MemoC()->hasFocus());
            d.TextoR(0)->setFocus();
            QCOMPARE(d.Posta()->Atual(), 2);
            d.BotaoLinha(0)->setFocus();
            QTest::keyClick(d.BotaoLinha(0), Qt::Key_Return);
            QVERIFY(d.isVisible());
            QTRY_VERIFY(d.BotaoLinha(1)->hasFocus());
            QCOMPARE(e.codigoDe("Pela Tecla", 1), 0);
            QTest::keyClick(d.BotaoLinha(1), Qt::Key_Return);
            QVERIFY(d.isVisible());
            // NOVOFORNE_PNG=/tmp/novoforne gives /tmp/novoforne0.png ... 2.png, one per tab
            if (!qEnvironmentVariableIsEmpty("NOVOFORNE_PNG"))
                for (int aba = 0; aba < 3; ++aba) {
                    d.Posta()->DefineAtual(aba);
                    d.grab().save(qEnvironmentVariable("NOVOFORNE_PNG") + QString::number(aba) + ".png");
                }
            d.BotaoLinha(0)->click();
        });
        QVERIFY(ok);
    }

    // The whole focus order walked by keys as a user types through it: Enter in the boxes that
    // take it, Tab in the masked and notes boxes, each address tab shown as its first box is
    // reached, the buttons last; and F1 anywhere.
    void ordemDoFoco() {
        Entrada e;
        QString falha;
        const bool ok = e.insere(0, "Pelo Foco", [&](NovoForne& d) {
            QTRY_VERIFY(d.ComboNome(0)->editor()->hasFocus());
            const struct {
                Qt::Key tecla;
                QWidget* destino;
                int aba;
            } passos[] = {
                {Qt::Key_Return, d.Combo(1)->editor(), 0},
                {Qt::Key_Return, d.PessoaFisica(), 0},
                {Qt::Key_Return, d.Restricao(), 0},
                {Qt::Key_Return, d.Text(2), 0},
                {Qt::Key_Tab, d.Text(3), 0},
                {Qt::Key_Tab, d.Text(4), 0},
                {Qt::Key_Tab, d.Text(5), 0},
                {Qt::Key_Tab, d.Texto(6), 0},
                {Qt::Key_Return, d.Texto(7), 0},
                {Qt::Key_Return, d.TextoC(0), 1},
                {Qt::Key_Return, d.TextoC(1), 1},
                {Qt::Key_Return, d.CepC(), 1},
                {Qt::Key_Tab, d.ComboCidC()->editor(), 1},
                {Qt::Key_Return, d.ComboEstC(), 1},
                {Qt::Key_Return, d.TextoC(5), 1},
                {Qt::Key_Return, d.MemoC(), 1},
                {Qt::Key_Tab, d.TextoR(0), 2},
                {Qt::Key_Return, d.TextoR(1), 2},
                {Qt::Key_Return, d.CepR(), 2},
                {Qt::Key_Tab, d.ComboCidR()->editor(), 2},
                {Qt::Key_Return, d.ComboEstR(), 2},
                {Qt::Key_Return, d.TextoR(5), 2},
                {Qt::Key_Return, d.MemoR(), 2},
                {Qt::Key_Tab, d.BotaoLinha(0), 2},
                {Qt::Key_Return, d.BotaoLinha(1), 2},
            };
            // The billing boxes filled beforehand reach the empty second address as the walk leaves them.
            d.TextoC(0)->setText("Rua X, 5");
            d.CepC()->DefineTexto("16400000");
            d.ComboCidC()->DefineTexto("Lins");
            // A wrong step is told after the dialog is closed: a failed check inside would leave it open.
            int n = 0;
            for (const auto& p : passos) {
                QTest::keyClick(QApplication::focusWidget(), p.tecla);
                QTest::qWait(0);
                QWidget* foco = QApplication::focusWidget();
                const bool noDestino = foco && (foco == p.destino || p.destino->isAncestorOf(foco));
                if (!noDestino || d.Posta()->Atual() != p.aba) {
                    falha = QStringLiteral("passo %1: foco em %2, aba %3")
                                .arg(n)
                                .arg(foco ? foco->objectName() + QLatin1Char('/') + foco->parentWidget()->objectName()
                                          : QStringLiteral("nada"))
                                .arg(d.Posta()->Atual());
                    break;
                }
                ++n;
            }
            // and back: Shift+Tab from the residential street returns to the billing notes
            if (falha.isEmpty()) {
                d.TextoR(0)->setFocus();
                QTest::keyClick(d.TextoR(0), Qt::Key_Backtab, Qt::ShiftModifier);
                QTest::qWait(0);
                if (!d.MemoC()->hasFocus() || d.Posta()->Atual() != 1)
                    falha = QStringLiteral("volta às notas: foco em %1, aba %2")
                                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                 : QStringLiteral("nada"))
                                .arg(d.Posta()->Atual());
            }
            if (falha.isEmpty())
                falha = QStringList{d.TextoR(0)->text(), d.CepR()->Texto(), d.ComboCidR()->Texto(),
                                    d.ComboEstR()->Texto()} == QStringList{"Rua X, 5", "16.400-000", "Lins", "SP"}
                            ? QString()
                            : QStringLiteral("cópias: %1 %2 %3 %4")
                                  .arg(d.TextoR(0)->text(), d.CepR()->Texto(), d.ComboCidR()->Texto(),
                                       d.ComboEstR()->Texto());
            // F1 from a box of any tab opens the document's page, where its people are
            for (QWidget* w : {static_cast<QWidget*>(d.ComboNome(0)->editor()), static_cast<QWidget*>(d.MemoR()),
                               static_cast<QWidget*>(d.Text(4))})
                QTest::keyClick(w, Qt::Key_F1);
            d.BotaoLinha(1)->click();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(e.falsos.ajuda.abertas.size(), 3);
        for (const auto& aberta : e.falsos.ajuda.abertas)
            QCOMPARE(aberta.second, 3001);
        QVERIFY(!ok);
    }

    // The save dies anywhere: the person, its new activity and cities all there or none.
    void queda() {
        const auto r = comum::teste::VerificaQueda([](BancoDados& b) { Dados(b); },
                                                   [](BancoDados& b) {
                                                       pessoas::Pessoa p;
                                                       p.codigo = 501;
                                                       p.nome = QStringLiteral("Cimentos Beta Ltda");
                                                       p.atividade = QStringLiteral("Fábrica");
                                                       p.com.cidade = QStringLiteral("Garça");
                                                       p.com.estado = QStringLiteral("SP");
                                                       p.res.cidade = QStringLiteral("Marília");
                                                       pessoas::GravandoPessoaRapida(b, 1, p);
                                                   },
                                                   {"Clientes", "Atividades", "Cidades"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs entering the same new supplier (and the same name as a buyer) at once: each name is
    // stored once per kind, and every row is one whole save of a run that said it saved.
    void doisEscritores() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            pessoas::Pessoa p;
            p.nome = QStringLiteral("Fornecedor Disputado");
            p.fone = e.etiqueta;
            p.com.memo = e.etiqueta;
            p.atividade = QStringLiteral("Atividade Nova");
            p.com.cidade = QStringLiteral("Cidade Nova");
            pessoas::GravandoPessoaRapida(b, e.vez % 2 ? 3 : 1, p);
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<comum::teste::Execucao>& execucoes) {
                for (int tipo : {1, 3}) {
                    const int n = b.valor("SELECT COUNT(*) FROM Clientes WHERE Nome = 'Fornecedor Disputado' AND "
                                          "Tipo = ?",
                                          {tipo})
                                      .toInt();
                    const bool tentou = std::any_of(execucoes.begin(), execucoes.end(), [tipo](const auto& e) {
                        return e.ok && (e.vez % 2 ? 3 : 1) == tipo;
                    });
                    if (n > 1) return QStringLiteral("o nome foi gravado %1 vezes no tipo %2").arg(n).arg(tipo);
                    if (tentou && n != 1) return QStringLiteral("nenhuma gravação do tipo %1 ficou").arg(tipo);
                }
                QSqlQuery q = b.consulta("SELECT Fone, MemoCom FROM Clientes WHERE Nome = 'Fornecedor Disputado'");
                while (q.next()) {
                    const QString etiqueta = q.value(0).toString();
                    if (q.value(1).toString() != etiqueta)
                        return QStringLiteral("uma linha mistura as gravações %1 e %2")
                            .arg(etiqueta, q.value(1).toString());
                    const bool ok = std::any_of(execucoes.begin(), execucoes.end(),
                                                [&](const auto& e) { return e.etiqueta == etiqueta && e.ok; });
                    if (!ok) return QStringLiteral("a gravação %1 falhou e deixou a pessoa").arg(etiqueta);
                }
                if (b.valor("SELECT COUNT(*) FROM Cidades WHERE Nome = 'Cidade Nova'").toInt() > 1)
                    return QStringLiteral("a cidade nova foi gravada mais de uma vez");
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }
};

QTEST_MAIN(TstPagarNovoForne)
#include "tst_pagar_novoforne.moc"
