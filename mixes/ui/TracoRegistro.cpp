// The display of the mix on screen (MostraNumero) and the row count (TotalDeRegistros).
#include "FormCons.h"
#include "Traco.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/Massas.h"
#include "core/ReCalculo.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <exception>

namespace tracos {

namespace {

// A step of the display that fails is passed over: its target keeps what it showed and the next
// step runs.
template <typename F> void Passo(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

// A number column as text: pt-BR, fewest decimals; an empty column an empty text.
QString TextoNumero(const comum::Cursor& c, const QString& coluna) {
    return c.nulo(coluna) ? QString() : comum::TextoBR(c.real(coluna));
}

QString TextoData(const comum::Cursor& c, const QString& coluna) {
    const QDate d = c.nulo(coluna) ? QDate() : c.data(coluna);
    return d.isValid() ? comum::Format(d, QStringLiteral("dd-mm-yyyy")) : QString();
}

void MostraData(comum::CaixaEntrada* campo, const comum::Cursor& c, const QString& coluna) {
    if (auto* d = qobject_cast<comum::CampoData*>(campo))
        d->DefineData(c.nulo(coluna) ? QDate() : c.data(coluna));
    else
        campo->DefineTexto(TextoData(c, coluna));
}

// Quantity rule: "0.0" with a decimal comma; 0 and an empty column show an empty entry.
QString Quantidade(const comum::Cursor& c, const QString& coluna) {
    return c.nulo(coluna) ? QString() : TextoGrade(c.real(coluna));
}

// Selects the button of the stored option number. An empty column, or a number without a
// button, selects none: keeping the previous mix's option would let an edit save it here.
template <size_t N>
void SelecionaOpcao(const std::array<QRadioButton*, N>& grupo, const comum::Cursor& c, const QString& coluna) {
    const qint64 n = c.nulo(coluna) ? -1 : c.inteiro(coluna);
    if (n >= 0 && n < qint64(N)) {
        grupo[size_t(n)]->setChecked(true);
        return;
    }
    for (QRadioButton* b : grupo) {
        if (!b->isChecked()) continue;
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

template <size_t N, typename F> std::array<QRadioButton*, N> Grupo(F&& botao) {
    std::array<QRadioButton*, N> g{};
    for (size_t i = 0; i < N; ++i)
        g[i] = botao(int(i));
    return g;
}

struct LinhaMaterial {
    int linha;
    const char* codigo;
    const char* porTraco;
    const char* porMetro;
};

// The grid rows as the display fills them: sands (no product) between the cement and the gravels.
constexpr std::array<LinhaMaterial, 7> Materiais{{
    {0, "TracoCimentoCod", "TracoCimento", "Cimento"},
    {1, nullptr, "TracoAreiaFina", "AreiaFina"},
    {2, nullptr, "TracoAreiaGrossa", "AreiaGrossa"},
    {3, "TracoGraudoCod1", "TracoGraudoQde1", "Graudo1"},
    {4, "TracoGraudoCod2", "TracoGraudoQde2", "Graudo2"},
    {5, "TracoAditivoCod1", "TracoAditivoQde1", "AditivoQde1"},
    {6, "TracoAditivoCod2", "TracoAditivoQde2", "AditivoQde2"},
}};

constexpr std::array<LinhaMaterial, 3> Demais{{
    {7, nullptr, "TracoAguaAdic", "AguaAdic"},
    {8, nullptr, "TracoAgua", "Agua"},
    {9, nullptr, "TracoMaodeObra", "MaodeObra"},
}};

} // namespace

void Traco::MostraNumero() {
    Estado& e = estado();
    Trabalho& t = e.trabalho();
    // The wizard's mix stays on screen until it is saved, whatever DadoTraco does.
    if (t.TracoDoAssistente) return;
    if (!TemDadoTraco()) return;
    comum::Cursor& c = DadoTraco();

    QString contador;
    Passo([&] {
        if (c.EditMode() == comum::Cursor::Modo::Incluindo) return;
        // The position is the row the source stands on. The source raises no validation of its
        // own moves, so a move made outside the browse row (the load's first row, a reopened
        // source) would otherwise leave the counter and the buttons at a stale position.
        if (!c.BOF() && !c.EOF()) e.RegistroAtual = c.AbsolutePosition() + 1;
        if (!c.BOF() && !c.EOF())
            contador = QStringLiteral("%1/%2").arg(e.RegistroAtual).arg(e.TotalRegistros);
        else if (c.EOF() && e.TotalRegistros > 0 && !c.BOF())
            contador = QStringLiteral("%1/%1").arg(e.TotalRegistros);
        else
            contador = e.TotalRegistros > 0 ? QStringLiteral("1/%1").arg(e.TotalRegistros) : QStringLiteral("0/0");
    });
    if (!contador.isEmpty() && Status()) Status()->defineTexto(3, QStringLiteral("Registro ") + contador);

    // With no current row there is nothing to read: the fields keep what they show.
    bool temLinha = false;
    Passo([&] { temLinha = e.TotalRegistros > 0 && !c.BOF() && !c.EOF(); });
    if (temLinha) {
        Passo([&] {
            const bool emUso = c.logico(QStringLiteral("Plantao"));
            RotuloPlantao()->setText(emUso ? QStringLiteral("Traço em Uso") : QStringLiteral("Traço Inativo"));
            Betoneira(0)->setVisible(emUso);
            Betoneira(1)->setVisible(!emUso);
            TracoCorrente()->setChecked(emUso);
        });
        Passo([&] { TextoC(0)->DefineTexto(c.texto(QStringLiteral("NomeTraco"))); });
        Passo([&] {
            // No slump stored names no class (an empty text would read as 0 mm, "Seca").
            if (c.nulo(QStringLiteral("Fator"))) {
                t.Consistencia.clear();
            } else {
                const Consistencias limites = formCons() ? formCons()->Limites() : LendoConsistencias(banco());
                NomeConsistencia(t, c.texto(QStringLiteral("Fator")), limites);
            }
            TextoC(1)->DefineTexto(t.Consistencia);
        });
        Passo([&] { TextoC(2)->DefineTexto(c.texto(QStringLiteral("Fator"))); });
        Passo([&] { MostraData(TextoC(3), c, QStringLiteral("DataDuvavoza")); });
        Passo([&] { MostraData(TextoC(4), c, QStringLiteral("DataCotacao")); });
        Passo([&] { TextoC(5)->DefineTexto(c.texto(QStringLiteral("ReducaoAgua"))); });

        Passo([&] { TextoI(0)->DefineTexto(TextoNumero(c, QStringLiteral("Peso"))); });
        Passo([&] { TextoI(1)->DefineTexto(c.texto(QStringLiteral("RelAgregCimento"))); });
        Passo([&] { TextoI(2)->DefineTexto(TextoNumero(c, QStringLiteral("PesoTraco"))); });
        Passo([&] { TextoI(3)->DefineTexto(c.texto(QStringLiteral("PropMassa"))); });
        Passo([&] { TextoI(4)->DefineTexto(c.texto(QStringLiteral("PropVolume"))); });
        Passo([&] { TextoI(5)->DefineTexto(TextoNumero(c, QStringLiteral("Resistencia"))); });
        // In this order: the losses recompute the cost with losses, which the stored one then replaces.
        Passo([&] {
            if (c.nulo(QStringLiteral("PrecoCustoSemPerda")))
                Custo(0)->Limpa();
            else
                Custo(0)->DefineValor(c.moeda(QStringLiteral("PrecoCustoSemPerda")));
        });
        Passo([&] {
            if (c.nulo(QStringLiteral("Perda")))
                Custo(1)->Limpa();
            else
                Custo(1)->DefineValor(c.real(QStringLiteral("Perda")));
        });
        Passo([&] {
            if (c.nulo(QStringLiteral("PrecoCustoComPerda")))
                Custo(2)->Limpa();
            else
                Custo(2)->DefineValor(c.moeda(QStringLiteral("PrecoCustoComPerda")));
        });

        const auto forma = Grupo<3>([this](int i) { return OpcaoForma(i); });
        Passo([&] { SelecionaOpcao(forma, c, QStringLiteral("Volumetrico")); });

        Passo([&] {
            const qint64 v = c.inteiro(QStringLiteral("TracoVariante"));
            RotVar()->setText(c.nulo(QStringLiteral("TracoVariante"))
                                  ? QString()
                                  : (QStringLiteral("0") + QString::number(v)).right(2));
        });
        Passo([&] {
            // An empty column is no reduction.
            const double reducao = comum::Val(c.texto(QStringLiteral("ReducaoAgua")));
            t.ComRedutor = reducao > 0;
            t.FatorReducao = reducao > 0 ? reducao / 100 : 0;
        });
        Passo([&] { ClasseCimento()->DefineTexto(c.texto(QStringLiteral("Classe"))); });

        for (const LinhaMaterial& m : Materiais) {
            const int i = m.linha;
            const QString porTraco = QLatin1String(m.porTraco), porMetro = QLatin1String(m.porMetro);
            if (!m.codigo) {
                Passo([&] { TextoT(i)->DefineTexto(Quantidade(c, porTraco)); });
                Passo([&] { TextoM(i)->DefineTexto(Quantidade(c, porMetro)); });
                continue;
            }
            Passo([&] {
                const QString coluna = QLatin1String(m.codigo);
                // An empty code is a row without its material, as a code of a deleted product.
                const bool achou = !c.nulo(coluna) &&
                                   DadoProduto().FindFirst(QStringLiteral("CodigoProduto = ?"), {c.inteiro(coluna)});
                if (!achou) {
                    CompT(i)->clear();
                    CompM(i)->clear();
                    UnidT(i)->clear();
                    UnidM(i)->clear();
                    TextoT(i)->DefineTexto(QString());
                    TextoM(i)->DefineTexto(QString());
                    TextoT(i)->hide();
                    TextoM(i)->hide();
                    // The emptied field sets no figure: an admixture of the mix shown before would
                    // otherwise be saved by an edit of this one (the edit reloads only rows 0..4).
                    if (i >= 5) ValorTraco(t, i, true) = ValorMetro(t, i, true) = 0;
                    return;
                }
                comum::Cursor& p = DadoProduto();
                const QString nome = p.texto(QStringLiteral("NomeProduto"));
                CompT(i)->setText(nome);
                CompM(i)->setText(nome);
                TextoT(i)->show();
                TextoM(i)->show();
                Passo([&] { TextoT(i)->DefineTexto(Quantidade(c, porTraco)); });
                Passo([&] { TextoM(i)->DefineTexto(Quantidade(c, porMetro)); });
                if (i < 5) return;
                // An additive's unit by its product; a unit not found shows empty.
                QString unidade;
                Passo([&] {
                    if (!p.nulo(QStringLiteral("Unidade")) &&
                        DadoUnidade().FindFirst(QStringLiteral("CodigoUnidade = ?"),
                                                {p.inteiro(QStringLiteral("Unidade"))}))
                        unidade = DadoUnidade().texto(QStringLiteral("NomeUnidade"));
                });
                UnidT(i)->setText(unidade);
                UnidM(i)->setText(unidade);
            });
        }

        for (const LinhaMaterial& m : Demais) {
            Passo([&] { TextoT(m.linha)->DefineTexto(Quantidade(c, QLatin1String(m.porTraco))); });
            Passo([&] { TextoM(m.linha)->DefineTexto(Quantidade(c, QLatin1String(m.porMetro))); });
        }
        const char* massas[7] = {"EspeCim", "AparCim", "EspeMiu", "AparMiu", "EspeGra", "AparGra", "Umidade"};
        for (int i = 0; i < 7; ++i)
            Passo([&] { Texto(i)->DefineTexto(TextoNumero(c, QLatin1String(massas[i]))); });
        const auto textura = Grupo<3>([this](int i) { return OpcaoTextura(i); });
        const auto destino = Grupo<4>([this](int i) { return TipoConcreto(i); });
        Passo([&] { SelecionaOpcao(textura, c, QStringLiteral("Textura")); });
        Passo([&] { SelecionaOpcao(forma, c, QStringLiteral("Dosagem")); });
        Passo([&] { SelecionaOpcao(destino, c, QStringLiteral("Destino")); });

        // Units of cement, sands and gravels by the stored measurement; a hidden row keeps its labels.
        Passo([&] {
            const qint64 v = c.nulo(QStringLiteral("Volumetrico")) ? -1 : c.inteiro(QStringLiteral("Volumetrico"));
            const QString unidade = v == 0             ? QStringLiteral("Kg")
                                    : v == 1 || v == 2 ? QStringLiteral("Litros")
                                                       : QString();
            for (int i = 0; i <= 4; ++i) {
                if (TextoT(i)->isHidden()) continue;
                UnidT(i)->setText(unidade);
                UnidM(i)->setText(unidade);
            }
        });
    }

    // Navigation buttons: none with fewer than two mixes; at an end, the moves past it off.
    if (!Movimento(0)) return;
    if (e.TotalRegistros < 2) {
        for (int i = 0; i < 6; ++i)
            Movimento(i)->setEnabled(false);
        return;
    }
    for (int i = 0; i < 6; ++i)
        Movimento(i)->setEnabled(true);
    if (Movimento(0)->isHidden()) return;
    if (e.RegistroAtual == 1) {
        for (int i = 0; i <= 2; ++i)
            Movimento(i)->setEnabled(false);
        Movimento(4)->setFocus();
    } else if (e.RegistroAtual == e.TotalRegistros) {
        for (int i = 3; i <= 5; ++i)
            Movimento(i)->setEnabled(false);
        Movimento(1)->setFocus();
    }
}

int Traco::TotalDeRegistros() {
    int total = 0;
    try {
        if (!TemDadoTraco()) AbreDadoTraco();
        comum::Cursor& c = DadoTraco();
        c.Requery();
        total = c.RecordCount();
    } catch (const std::exception&) {
        MostraErro(QStringLiteral("Total de Registros"));
        total = 0;
    }
    return total;
}

} // namespace tracos
