// Every date box of every program is the suite's date field: the windows and dialogs of each program
// are built and walked, each box that holds a date is found by what it shows of itself (a date
// style, a date mask, a name or a label that says "Data", a date in its text), and each must be the
// common date field and take the dates as an office types them.
#include "accounts/ui/Contas.h"
#include "bank/ui/Conciliacao.h"
#include "bank/ui/Controle.h"
#include "bank/ui/Periodo.h"
#include "bank/ui/Transacao.h"
#include "cashbook/ui/Livro.h"
#include "cashbook/ui/PeriodoLivro.h"
#include "cashbook/ui/ProcLivro.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "maintenance/ui/Dadirurizi.h"
#include "maintenance/ui/DataLimite.h"
#include "mixes/ui/Mago.h"
#include "mixes/ui/Traco.h"
#include "payables/ui/DataEntregas.h"
#include "payables/ui/Principal.h"
#include "people/ui/Clientes.h"
#include "production/ui/FormVedididu.h"
#include "production/ui/ProcVedididu.h"
#include "production/ui/QdeFolhaRel.h"
#include "products/ui/NovaLinha.h"
#include "products/ui/Produtela.h"
#include "sales/ui/VendForm.h"
#include "testing/Campos.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include "ui/ProcurarFiltro.h"
#include "warehouse/ui/AlmoxaForm.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Fabrica = std::function<std::unique_ptr<QWidget>(comum::BancoDados&)>;

struct Janela {
    const char* programa;
    const char* nome;
    Fabrica fabrica;
};

template <class T> Fabrica Principal() {
    return [](comum::BancoDados&) {
        auto j = std::make_unique<T>();
        j->Carrega();
        return std::unique_ptr<QWidget>(std::move(j));
    };
}

template <class T> Fabrica Dialogo() {
    return [](comum::BancoDados&) { return std::unique_ptr<QWidget>(std::make_unique<T>()); };
}

template <class T> Fabrica DialogoDoBanco() {
    return [](comum::BancoDados& b) { return std::unique_ptr<QWidget>(std::make_unique<T>(b)); };
}

// Every window and dialog of the programs that can be built on its own.
QList<Janela> Janelas() {
    return {
        {"Duvavoza", "Clientes", Principal<pessoas::Clientes>()},
        {"Produtos", "Produtela", Principal<produtos::Produtela>()},
        {"Produtos", "NovaLinha", Dialogo<produtos::NovaLinha>()},
        {"Deviro", "Traco", Principal<tracos::Traco>()},
        {"Deviro", "Mago", [](comum::BancoDados&) { return std::unique_ptr<QWidget>(new tracos::Mago(nullptr)); }},
        {"Rezove", "VendForm", Principal<vendas::VendForm>()},
        {"Vedididu", "FormVedididu", Principal<producao::FormVedididu>()},
        {"Vedididu", "QdeFolhaRel", Dialogo<producao::QdeFolhaRel>()},
        {"Vedididu", "ProcVedididu", Dialogo<producao::ProcVedididu>()},
        {"Tesmira", "Principal", Principal<pagar::Principal>()},
        {"Tesmira", "DataEntregas", Dialogo<pagar::DataEntregas>()},
        {"Contas", "Contas", Principal<contas::Contas>()},
        {"Ordalim", "Livro", Principal<caixa::Livro>()},
        {"Ordalim", "PeriodoLivro", DialogoDoBanco<caixa::PeriodoLivro>()},
        {"Ordalim", "ProcLivro", Dialogo<caixa::ProcLivro>()},
        {"Quiroza", "Controle", Principal<banco::Controle>()},
        {"Quiroza", "Transacao", Dialogo<banco::Transacao>()},
        {"Quiroza", "Conciliacao", Dialogo<banco::Conciliacao>()},
        {"Quiroza", "Periodo", DialogoDoBanco<banco::Periodo>()},
        {"Duzerarivuza", "AlmoxaForm", Principal<almox::AlmoxaForm>()},
        {"Dadirurizi", "Dadirurizi", Principal<manut::Dadirurizi>()},
        {"Dadirurizi", "DataLimite", Dialogo<manut::DataLimite>()},
        // The run's one picker is walked where it lives; nothing is made for it.
        {"comum", "DataPeriodo", [](comum::BancoDados&) { return std::unique_ptr<QWidget>(); }},
        {"comum", "ProcurarFiltro", Dialogo<comum::ProcurarFiltro>()},
    };
}

QString SemAtalho(QString t) {
    return t.remove(QLatin1Char('&')).trimmed();
}

bool RotuloDeData(const QLabel* l) {
    return SemAtalho(l->text()).startsWith(QStringLiteral("data"), Qt::CaseInsensitive);
}

// A label that names the box: its buddy, one just above its left edge, or one just before it.
bool TemRotuloDeData(const QWidget* caixa) {
    const QWidget* pai = caixa->parentWidget();
    if (!pai) return false;
    const QRect c = caixa->geometry();
    for (const QLabel* l : pai->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!RotuloDeData(l)) continue;
        if (l->buddy() == caixa || (l->buddy() && caixa->isAncestorOf(l->buddy()))) return true;
        const QRect r = l->geometry();
        const bool acima = r.bottom() <= c.top() + 2 && c.top() - r.bottom() <= 14 && qAbs(r.left() - c.left()) <= 12;
        const bool antes =
            qAbs(r.center().y() - c.center().y()) <= 6 && r.right() <= c.left() + 2 && c.left() - r.right() <= 24;
        if (acima || antes) return true;
    }
    return false;
}

bool TextoDeData(const QString& t) {
    static const QRegularExpression data(QStringLiteral("^\\d{2}[-/]\\d{2}[-/]\\d{4}$"));
    return data.match(t.trimmed()).hasMatch();
}

// The entry boxes that hold a date, found in the window and its children.
QList<QWidget*> CaixasDeData(QWidget* raiz) {
    QList<QWidget*> achadas;
    static const QRegularExpression nomeDeData(QStringLiteral("^Data(s?\\d*|[A-Z].*)$"));
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        const QString nome = w->objectName();
        if (auto* c = qobject_cast<comum::CaixaEntrada*>(w)) {
            if (c->estilo() == comum::CaixaEntrada::Data || nomeDeData.match(nome).hasMatch() || TemRotuloDeData(c) ||
                TextoDeData(c->editor()->text()))
                achadas << c;
            continue;
        }
        if (qobject_cast<QDateEdit*>(w) || qobject_cast<QDateTimeEdit*>(w)) {
            achadas << w;
            continue;
        }
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e) continue;
        // The editing part of a composite box is the box's own.
        const QWidget* pai = e->parentWidget();
        if (qobject_cast<const comum::CaixaEntrada*>(pai) || qobject_cast<const QComboBox*>(pai) ||
            qobject_cast<const QAbstractSpinBox*>(pai))
            continue;
        const QString mascara = e->inputMask();
        if (mascara.startsWith(QStringLiteral("99-99")) || mascara.startsWith(QStringLiteral("00-00")) ||
            mascara.startsWith(QStringLiteral("99/99")) || mascara.startsWith(QStringLiteral("00/00")) ||
            nomeDeData.match(nome).hasMatch() || TemRotuloDeData(e) || TextoDeData(e->text()))
            achadas << e;
    }
    return achadas;
}

QString Nome(const QWidget* w) {
    QStringList partes;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty()) partes.prepend(p->objectName());
    return partes.join(QLatin1Char('/'));
}

// The box and the frames around it made typable for the test, whatever the window's mode.
void Destrava(comum::CampoData* c) {
    for (QWidget* p = c; p; p = p->parentWidget())
        p->setEnabled(true);
    c->DefineTravada(false);
    c->DefinePermiteDigitar(true);
}

} // namespace

class TstCaixasDeData : public QObject {
    Q_OBJECT

    comum::teste::InstalaFalsos falsos_;
    comum::teste::PastaDadosTeste dados_;

private Q_SLOTS:
    // Some windows let go of the database or open their own: each starts on the fixture again.
    void init() { dados_.usaNoPrograma(); }

    void cada_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<int>("janela");
        const QList<Janela> janelas = Janelas();
        for (int i = 0; i < janelas.size(); ++i)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(janelas[i].programa), QLatin1String(janelas[i].nome))))
                << QString::fromLatin1(janelas[i].programa) << i;
    }
    void cada() {
        QFETCH(QString, programa);
        QFETCH(int, janela);
        comum::programa().identidade.executavel = programa;
        const Janela j = Janelas().at(janela);
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        QWidget* raiz = w ? w.get() : &comum::DataPeriodo::instancia();
        if (auto* procura = qobject_cast<comum::ProcurarFiltro*>(raiz)) {
            // Its value box follows the field: open it on a date field and walk it while it is up.
            comum::DefinicaoProcura def;
            def.tabela = QStringLiteral("Ordalim");
            def.campos = {comum::CampoProcuraData(QStringLiteral("Data"), QStringLiteral("Data"))};
            QList<QWidget*> achadas;
            QTimer::singleShot(0, procura, [&] {
                achadas = CaixasDeData(procura);
                procura->reject();
            });
            procura->Abre(*comum::programa().banco, def, QStringLiteral("Livro"));
            QVERIFY(!achadas.isEmpty());
            for (QWidget* c : achadas)
                if (c->isVisibleTo(procura)) QVERIFY2(qobject_cast<comum::CampoData*>(c), qPrintable(Nome(c)));
            return;
        }
        const QList<QWidget*> achadas = CaixasDeData(raiz);
        QStringList nomes;
        for (QWidget* c : achadas)
            nomes << Nome(c);
        qInfo("%s", qPrintable(nomes.join(QStringLiteral(", "))));
        for (QWidget* c : achadas) {
            auto* campo = qobject_cast<comum::CampoData*>(c);
            QVERIFY2(campo, qPrintable(QStringLiteral("%1 %2: %3 (%4) is no date field")
                                           .arg(programa, QLatin1String(j.nome), Nome(c),
                                                QLatin1String(c->metaObject()->className()))));
            ConfereDigitacao(campo);
        }
    }

private:
    // The typed forms of a date, and the bad ones kept as typed and marked.
    static void ConfereDigitacao(comum::CampoData* c) {
        Destrava(c);
        struct Caso {
            const char* teclas;
            const char* mostrado; // after the box is left
            bool data;
        };
        static const Caso casos[] = {
            {"29122026", "29-12-2026", true},   {"291226", "29-12-2026", true},      {"29/12/2026", "29-12-2026", true},
            {"29-12-2026", "29-12-2026", true}, {"29-12-26", "29-12-2026", true},    {"29a12x2026", "29-12-2026", true},
            {"29022027", "29022027", false},    {"2--12-2026", "2--12-2026", false},
        };
        for (const Caso& k : casos) {
            c->DefineTexto(QString());
            QTest::keyClicks(c->editor(), QString::fromLatin1(k.teclas));
            comum::teste::PerdeFoco(c->editor());
            const QString nome = Nome(c) + QStringLiteral(" ") + QString::fromLatin1(k.teclas);
            // "29a12x2026": the letters are refused at the box.
            const bool data = k.data;
            QVERIFY2(c->editor()->text() == QString::fromLatin1(k.mostrado),
                     qPrintable(nome + QStringLiteral(": ") + c->editor()->text()));
            QVERIFY2(c->Data().isValid() == data, qPrintable(nome));
            if (data) QVERIFY2(c->Data() == QDate(2026, 12, 29), qPrintable(nome));
            QVERIFY2(c->Marcada() == !data, qPrintable(nome));
        }
        c->DefineTexto(QString());
    }
};

QTEST_MAIN(TstCaixasDeData)
#include "tst_caixas_de_data.moc"
