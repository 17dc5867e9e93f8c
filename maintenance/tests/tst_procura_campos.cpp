// Every program's search fields, in the shared search dialog: once a date field was picked, a
// field of any other kind takes its value as typed ("010108" stays "010108"), and a date field
// still writes its date out.
#include "accounts/core/ProcuraContas.h"
#include "cashbook/core/ProcuraLivro.h"
#include "core/Procura.h"
#include "payables/core/ProcuraTesmira.h"
#include "people/core/ProcuraPessoas.h"
#include "production/core/ProcuraVedididu.h"
#include "products/core/ProcuraProdutos.h"
#include "sales/core/ProcuraRezove.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CampoData.h"
#include "ui/ProcurarFiltro.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// A search definition paired with the name used both for its test row and as the last argument to
// the dialog's Abre.
struct Lista {
    QString nome;
    comum::DefinicaoProcura def;
};

// Builds the whole set afresh on each call, in a fixed order. The data rows carry only an index
// into it (0 to 3 are the four Duvavoza kinds, 4 is Produtos), so the order must not vary between
// calls.
QList<Lista> Listas() {
    QList<Lista> l;
    for (int tipo = 0; tipo < 4; ++tipo)
        l << Lista{QStringLiteral("Duvavoza %1").arg(tipo), pessoas::DefinicaoProcuraPessoas(tipo)};
    l << Lista{QStringLiteral("Produtos"), produtos::DefinicaoProcuraProdutos()};
    l << Lista{QStringLiteral("Rezove pedidos"), vendas::DefinicaoProcuraRezove(true)};
    l << Lista{QStringLiteral("Rezove orçamentos"), vendas::DefinicaoProcuraRezove(false)};
    l << Lista{QStringLiteral("Vedididu"), producao::DefinicaoProcuraVedididu()};
    for (int tipo = 1; tipo <= 4; ++tipo)
        l << Lista{QStringLiteral("Tesmira %1").arg(tipo), pagar::DefinicaoProcuraTesmira(tipo)};
    l << Lista{QStringLiteral("Contas"), contas::DefinicaoProcuraContas()};
    for (caixa::Visao v : {caixa::Visao::Todos, caixa::Visao::Entradas, caixa::Visao::Saidas})
        l << Lista{QStringLiteral("Ordalim %1").arg(int(v)), caixa::DefinicaoProcuraLivro(v)};
    return l;
}

// Runs f once a search dialog is the active modal widget. The zero timer fires only from an event
// loop, so a call made before a blocking dialog opens is served inside that dialog's own loop;
// until then it queues itself again. The lambda holds f by value because the caller's copy may be
// gone by then.
void Quando(const std::function<void(comum::ProcurarFiltro*)>& f) {
    QTimer::singleShot(0, [f] {
        if (auto* d = qobject_cast<comum::ProcurarFiltro*>(QApplication::activeModalWidget())) return f(d);
        Quando(f);
    });
}

// Picks entry k of the row's field box as the user does.
void Escolhe(QComboBox* campo, int k) {
    campo->setCurrentIndex(k);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // signal is sent by hand.
    Q_EMIT campo->activated(k);
}

// Types the digits into the box the row shows and gives what the row's criterion holds.
QString Digita(comum::ProcurarFiltro* w) {
    // The row has a plain box and a date box; the one it currently shows decides which editor gets
    // the keys.
    QWidget* caixa = w->CaixaConteudo(0);
    QLineEdit* editor = caixa == w->Conteudo(0) ? w->Conteudo(0) : w->ConteudoData(0)->editor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("010108"));
    return w->Criterios().value(0).valor;
}

} // namespace

class TstProcuraCampos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the default locale before any dialog is built, whatever the machine's settings are.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void valorSegueOCampo_data() {
        QTest::addColumn<int>("lista");
        const QList<Lista> listas = Listas();
        for (int i = 0; i < listas.size(); ++i)
            QTest::newRow(qPrintable(listas[i].nome)) << i;
    }
    void valorSegueOCampo() {
        QFETCH(int, lista);
        const Lista l = Listas().at(lista);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        comum::BancoDados& banco = dados.usaNoPrograma();
        QStringList falhas;
        bool temData = false;
        // Declared last, so it is destroyed before the test folder and the fakes it runs on.
        comum::ProcurarFiltro d;
        // Failures are collected, not verified here: a QVERIFY would return from this lambda alone
        // and skip the button click at its end.
        Quando([&](comum::ProcurarFiltro* w) {
            const QList<comum::CampoProcura>& campos = l.def.campos;
            for (int data = 0; data < campos.size(); ++data) {
                if (campos[data].tipo != comum::TipoCampo::Data) continue;
                temData = true;
                for (int outro = 0; outro < campos.size(); ++outro) {
                    // The date field is picked again before each other field, so every pair starts
                    // from a date: 010108 must read 01-01-2008 there first.
                    Escolhe(w->Campo(0), data);
                    if (const QString v = Digita(w); v != QStringLiteral("01-01-2008"))
                        falhas << QStringLiteral("%1 gives %2").arg(campos[data].legenda, v);
                    Escolhe(w->Campo(0), outro);
                    const QString esperado = campos[outro].tipo == comum::TipoCampo::Data ? QStringLiteral("01-01-2008")
                                                                                          : QStringLiteral("010108");
                    // Valor fields are typed into as well, but what they give is not compared.
                    if (const QString v = Digita(w); v != esperado && campos[outro].tipo != comum::TipoCampo::Valor)
                        falhas << QStringLiteral("%1 after %2 gives %3")
                                      .arg(campos[outro].legenda, campos[data].legenda, v);
                }
            }
            w->BotaoProcura(1)->click();
        });
        d.Abre(banco, l.def, l.nome);
        // A list without date fields never enters the loops above, so it is reported as skipped,
        // not passed.
        if (!temData) QSKIP("no date field");
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstProcuraCampos)
#include "tst_procura_campos.moc"
