// The browse row of the mix window, its moves and the validation of DadoTraco.
#include "Traco.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BotoesMovimento.h"
#include <QPushButton>
#include <QTabWidget>
#include <exception>

namespace tracos {

namespace {

// Another mix name, in use. Names compare as the database compares them, without regard to case.
const QString OutroNomeEmUso = QStringLiteral("NomeTraco <> ? AND Plantao <> 0");

bool MesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void Traco::montaMovimento() {
    if (movimento_) return;
    QWidget* pai = Pasta() && Pasta()->parentWidget() ? Pasta()->parentWidget() : centralWidget();
    movimento_ =
        new comum::BotoesMovimento(pai, {QStringLiteral("Primeiro Traço"), QStringLiteral("Traço Anterior"),
                                         QStringLiteral("Traço Ativo Anterior"), QStringLiteral("Próximo Traço Ativo"),
                                         QStringLiteral("Próximo Traço"), QStringLiteral("Último Traço")});
    connect(movimento_, &comum::BotoesMovimento::movimentoClicado, this, &Traco::Movimento_Click);
    connect(movimento_, &comum::BotoesMovimento::menuPedido, this, &Traco::MenuBotao);
    // The pointer counts as last over the first button, so entering it first plays nothing.
    UltimoBotao = 0;
    movimento_->defineUltimoInicial(0);
    if (Pasta()) movimento_->Posiciona(Pasta());
}

void Traco::Movimento_Click(int Index) {
    comum::TocaSom(7);
    Estado& e = estado();
    if (e.TotalRegistros <= 0 || !TemDadoTraco()) return;
    comum::Cursor& c = DadoTraco();
    // A move or search the source refuses is passed over: the row it stands on is shown all the same.
    try {
        switch (Index) {
        case 0:
            c.MoveFirst();
            break;
        case 1:
            if (!c.BOF()) c.MovePrevious();
            if (c.BOF()) c.MoveFirst();
            break;
        case 2:
        case 3: {
            const QString nome = c.texto(QStringLiteral("NomeTraco"));
            const QVariantList parametros{nome};
            if (Index == 2) {
                if (c.BOF())
                    c.FindFirst(OutroNomeEmUso, parametros);
                else if (!c.FindPrevious(OutroNomeEmUso, parametros) && c.BOF())
                    c.FindFirst(OutroNomeEmUso, parametros);
            } else {
                if (c.EOF())
                    c.FindLast(OutroNomeEmUso, parametros);
                else if (!c.FindNext(OutroNomeEmUso, parametros) && c.EOF())
                    c.FindLast(OutroNomeEmUso, parametros);
            }
            // No other name in use that way: to that end.
            if (c.BOF() || c.EOF() || MesmoNome(c.texto(QStringLiteral("NomeTraco")), nome)) {
                if (Index == 2) {
                    c.MoveFirst();
                    e.RegistroAtual = 1;
                } else {
                    c.MoveLast();
                    e.RegistroAtual = e.TotalRegistros;
                }
            } else {
                e.RegistroAtual = c.AbsolutePosition() + 1;
            }
            break;
        }
        case 4:
            if (!c.EOF()) c.MoveNext();
            if (c.EOF()) c.MoveLast();
            break;
        case 5:
            c.MoveLast();
            break;
        default:
            break;
        }
        if (Index != 2 && Index != 3 && !c.BOF() && !c.EOF()) e.RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const std::exception&) {
    }
    MostraNumero();
}

void Traco::DadoTraco_Validate(int Action, bool& Save) {
    Estado& e = estado();
    if (e.Descartando) {
        Save = false;
        return;
    }
    try {
        switch (Action) {
        case 1:
            e.RegistroAtual = 1;
            break;
        case 2:
            if (e.RegistroAtual != 1) --e.RegistroAtual;
            break;
        case 3:
            if (e.RegistroAtual != e.TotalRegistros) ++e.RegistroAtual;
            break;
        case 4:
            e.RegistroAtual = e.TotalRegistros;
            break;
        case 6:
            // No field is bound to the source: the save raises the total of a new mix itself, so
            // an update here never counts it a second time.
            Save = false;
            break;
        case 7:
            --e.TotalRegistros;
            MostraNumero();
            break;
        case 10:
            if (!Save) break;
            e.Resposta = comum::MsgBox(QStringLiteral("Grava antes de Encerrar?"),
                                       comum::vb::YesNo | comum::vb::DefaultButton1, QStringLiteral("Gravar Registro"));
            if (e.Resposta != comum::vb::Yes) Save = false;
            break;
        default:
            break;
        }
    } catch (const std::exception& erro) {
        MostraErro(QStringLiteral("Erro de Validade\r\n") + QString::fromUtf8(erro.what()));
    }
}

} // namespace tracos
