// Every date box of every program is the suite's date field: each program's main window is built,
// the windows and dialogs its tools open are walked, each box that holds a date is found by what it
// shows of itself (a date style, a date mask, a name or a label that says "Data", a date in its
// text), and each must be the common date field and take the dates as an office types them. The
// same walk finds the dialogs whose Tab stops must all be boxes the clerk sees.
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
#include "payables/ui/NovoForne.h"
#include "payables/ui/Principal.h"
#include "people/ui/Clientes.h"
#include "production/ui/FormVedididu.h"
#include "production/ui/ProcVedididu.h"
#include "production/ui/QdeFolhaRel.h"
#include "products/ui/NovaLinha.h"
#include "products/ui/Produtela.h"
#include "sales/ui/NovoCli.h"
#include "sales/ui/VendForm.h"
#include "testing/Campos.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Percurso.h"
#include "testing/Tabulacao.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include "ui/Paradas.h"
#include "ui/ProcurarFiltro.h"
#include "warehouse/ui/AlmoxaForm.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Fabrica = std::function<std::unique_ptr<QWidget>(comum::BancoDados&)>;

struct Janela {
    const char* programa;
    const char* nome;
    Fabrica fabrica;
    // A dialog its window makes and keeps: the window is built, the dialog of this class is walked.
    const char* dialogoDaJanela = nullptr;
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

// Each program's main window, as its main.cpp builds it; its dialogs and other windows are found by
// running the tools of its command bar (comum::teste::PercorreJanelas). The menu program has no
// records and no dates.
QList<Janela> Principais() {
    return {
        {"Duvavoza", "Clientes", Principal<pessoas::Clientes>()},
        {"Produtos", "Produtela", Principal<produtos::Produtela>()},
        {"Deviro", "Traco", Principal<tracos::Traco>()},
        {"Rezove", "VendForm", Principal<vendas::VendForm>()},
        {"Vedididu", "FormVedididu", Principal<producao::FormVedididu>()},
        {"Tesmira", "Principal", Principal<pagar::Principal>()},
        {"Contas", "Contas", Principal<contas::Contas>()},
        {"Ordalim", "Livro", Principal<caixa::Livro>()},
        {"Quiroza", "Controle", Principal<banco::Controle>()},
        {"Duzerarivuza", "AlmoxaForm", Principal<almox::AlmoxaForm>()},
        {"Dadirurizi", "Dadirurizi", Principal<manut::Dadirurizi>()},
    };
}

// The dialogs no tool opens, built on their own.
QList<Janela> ForaDosMenus() {
    return {
        // Opened by the save of a product whose line is new, and saves are left out of the walk.
        {"Produtos", "NovaLinha", Dialogo<produtos::NovaLinha>()},
        // The maintenance window's commands are areas of its picture, not a command bar.
        {"Dadirurizi", "DataLimite", Dialogo<manut::DataLimite>()},
        // Opened by buttons and boxes inside the windows, not by a tool.
        {"Deviro", "Mago", [](comum::BancoDados&) { return std::unique_ptr<QWidget>(new tracos::Mago(nullptr)); }},
        {"Vedididu", "QdeFolhaRel", Dialogo<producao::QdeFolhaRel>()},
        {"Tesmira", "DataEntregas", Dialogo<pagar::DataEntregas>()},
        // The quick entries open from the record's name boxes and, on the blank fixture, from no tool.
        {"Rezove", "NovoCli",
         [](comum::BancoDados&) {
             auto j = std::make_unique<vendas::VendForm>();
             j->Carrega();
             vendas::NovoCliDe(*j);
             return std::unique_ptr<QWidget>(std::move(j));
         },
         "vendas::NovoCli"},
        {"Tesmira", "NovoForne",
         [](comum::BancoDados& b) {
             auto j = std::make_unique<pagar::Principal>();
             j->Carrega();
             pagar::NovoForneDe(j.get(), b);
             return std::unique_ptr<QWidget>(std::move(j));
         },
         "pagar::NovoForne"},
        // Their tools are off on the blank fixture: no bank account, no cash-book entry to search.
        {"Ordalim", "PeriodoLivro", DialogoDoBanco<caixa::PeriodoLivro>()},
        {"Ordalim", "ProcLivro", Dialogo<caixa::ProcLivro>()},
        {"Quiroza", "Transacao", Dialogo<banco::Transacao>()},
        {"Quiroza", "Conciliacao", Dialogo<banco::Conciliacao>()},
        {"Quiroza", "Periodo", DialogoDoBanco<banco::Periodo>()},
        // Its value box follows the field chosen in it; it is opened on a date field below.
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

    // Every window each main window opens, walked from its command bar.
    void cada_data() {
        QTest::addColumn<int>("janela");
        const QList<Janela> janelas = Principais();
        for (int i = 0; i < janelas.size(); ++i)
            QTest::newRow(janelas[i].programa) << i;
    }
    void cada() {
        QFETCH(int, janela);
        const Janela j = Principais().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        auto* principal = qobject_cast<QMainWindow*>(w.get());
        QVERIFY(principal);
        QStringList falhas;
        QStringList visitadas;
        comum::teste::PercorreJanelas(*principal, QString::fromLatin1(j.programa),
                                      [&](QWidget& janela, const QString& onde) {
                                          visitadas << onde;
                                          falhas << ConfereJanela(janela, onde);
                                      });
        qInfo("%s", qPrintable(visitadas.join(QLatin1Char('\n'))));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // No hidden Tab stop in any dialog the walk finds (the main windows have their own test each).
    void paradas_data() { cada_data(); }
    void paradas() {
        QFETCH(int, janela);
        const Janela j = Principais().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        comum::InstalaParadasDosDialogos();
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        auto* principal = qobject_cast<QMainWindow*>(w.get());
        QVERIFY(principal);
        QStringList ruins;
        comum::teste::PercorreJanelas(
            *principal, QString::fromLatin1(j.programa),
            [&](QWidget& janela, const QString& onde) { ruins << comum::teste::ParadasRuins(janela, onde); });
        QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join(QLatin1Char('\n'))));
    }

    // The dialogs no tool reaches.
    void foraDosMenus_data() {
        QTest::addColumn<int>("janela");
        const QList<Janela> janelas = ForaDosMenus();
        for (int i = 0; i < janelas.size(); ++i)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(janelas[i].programa), QLatin1String(janelas[i].nome))))
                << i;
    }
    void foraDosMenus() {
        QFETCH(int, janela);
        const Janela j = ForaDosMenus().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        if (auto* procura = qobject_cast<comum::ProcurarFiltro*>(w.get())) {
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
        QWidget* alvo = w.get();
        if (j.dialogoDaJanela)
            for (QDialog* d : w->findChildren<QDialog*>())
                if (qstrcmp(d->metaObject()->className(), j.dialogoDaJanela) == 0) alvo = d;
        QVERIFY(alvo != w.get() || !j.dialogoDaJanela);
        alvo->show();
        QStringList falhas = ConfereJanela(*alvo, QLatin1String(j.nome));
        comum::InstalaParadasDosDialogos();
        falhas << comum::teste::ParadasRuins(*alvo, QLatin1String(j.nome));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // Every list a window offers that holds names the database stores is read when it opens: a row
    // another program adds is offered without a restart. Found by what the lists hold after the
    // load: a list whose every entry is a text some table stores, and that has no reader.
    void listasLidasAoAbrir_data() { cada_data(); }
    void listasLidasAoAbrir() {
        QFETCH(int, janela);
        const Janela j = Principais().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        // A row in each registry the lists are read from, beside the blank database's own.
        comum::BancoDados& b = *comum::programa().banco;
        b.executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES ('Cidade Um', 'SP', 0)");
        for (int tipo = 0; tipo < 4; ++tipo)
            b.executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (?, ?, 0)",
                      {tipo, QStringLiteral("Pessoa %1").arg(tipo)});
        b.executa("INSERT INTO BancosContas (Descricao) VALUES ('Banco Um - c/c 1')");
        b.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Linha Um', 0)");
        b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto) "
                  "SELECT MAX(CodigoLinha), 'Produto Um', 1, 0 FROM Linhas");
        b.executa("INSERT INTO Deviro (NomeTraco, Plantao) VALUES ('Traço Um', -1)");
        b.executa("INSERT INTO AlmoFunc (Nome, Marca) VALUES ('Funcionário Um', 0)");
        b.executa("INSERT INTO AlmoBens (Nome, CodigoPatrimonio, Estado, Usuario, Marca) "
                  "VALUES ('Ferramenta Um', 'F-1', 0, 0, 0)");
        const QSet<QString> guardados = TextosGuardados(b);
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        auto* principal = qobject_cast<QMainWindow*>(w.get());
        QVERIFY(principal);
        QStringList falhas;
        comum::teste::PercorreJanelas(
            *principal, QString::fromLatin1(j.programa), [&](QWidget& janela, const QString& onde) {
                for (auto* c : janela.findChildren<comum::CaixaEntrada*>()) {
                    if (c->TemLeitura() || c->Quantidade() == 0) continue;
                    bool todos = true;
                    for (int i = 1; i <= c->Quantidade() && todos; ++i)
                        todos = guardados.contains(c->Item(i).trimmed());
                    if (todos)
                        falhas << QStringLiteral("%1: %2 (%3 entries) is not read when it opens")
                                      .arg(onde, Nome(c))
                                      .arg(c->Quantidade());
                }
            });
        falhas.removeDuplicates();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

private:
    // Every text the database stores, trimmed.
    static QSet<QString> TextosGuardados(comum::BancoDados& b) {
        QSet<QString> textos;
        QStringList tabelas;
        for (QSqlQuery q = b.consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")); q.next();)
            tabelas << q.value(0).toString();
        for (const QString& t : tabelas)
            for (QSqlQuery q = b.consulta(QStringLiteral("SELECT * FROM \"%1\"").arg(t)); q.next();)
                for (int k = 0; k < q.record().count(); ++k)
                    if (q.value(k).typeId() == QMetaType::QString) textos.insert(q.value(k).toString().trimmed());
        textos.remove(QString());
        return textos;
    }

    // Every box of the window that holds a date is the date field and takes the typed forms.
    static QStringList ConfereJanela(QWidget& janela, const QString& onde) {
        QStringList falhas;
        for (QWidget* c : CaixasDeData(&janela)) {
            auto* campo = qobject_cast<comum::CampoData*>(c);
            if (!campo)
                falhas << QStringLiteral("%1: %2 (%3) is no date field")
                              .arg(onde, Nome(c), QLatin1String(c->metaObject()->className()));
            else if (const QString f = ConfereDigitacao(campo); !f.isEmpty())
                falhas << onde + QStringLiteral(": ") + f;
        }
        return falhas;
    }

    // The typed forms of a date, and the bad ones kept as typed and marked; the first failure.
    static QString ConfereDigitacao(comum::CampoData* c) {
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
        QString falha;
        for (const Caso& k : casos) {
            c->DefineTexto(QString());
            QTest::keyClicks(c->editor(), QString::fromLatin1(k.teclas));
            comum::teste::PerdeFoco(c->editor());
            const QString nome = Nome(c) + QStringLiteral(" ") + QString::fromLatin1(k.teclas);
            // "29a12x2026": the letters are refused at the box.
            if (c->editor()->text() != QString::fromLatin1(k.mostrado))
                falha = nome + QStringLiteral(" shows ") + c->editor()->text();
            else if (c->Data().isValid() != k.data || (k.data && c->Data() != QDate(2026, 12, 29)))
                falha = nome + QStringLiteral(" gives ") + c->Data().toString(Qt::ISODate);
            else if (c->Marcada() == k.data)
                falha = nome + (k.data ? QStringLiteral(" is marked") : QStringLiteral(" is not marked"));
            if (!falha.isEmpty()) break;
        }
        c->DefineTexto(QString());
        return falha;
    }
};

QTEST_MAIN(TstCaixasDeData)
#include "tst_caixas_de_data.moc"
