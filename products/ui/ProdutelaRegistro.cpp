// Record display of products mode and the record counter.
#include "Produtela.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/GravandoProduto.h"
#include "core/ImpressaoDocumento.h"
#include "core/Listas.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "mixes/core/TracoEmUso.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QCheckBox>
#include <QPushButton>

namespace produtos {

namespace {

// A number as the plain conversion shows it (pt-BR, no grouping, fewest decimals).
QString Numero(double v) {
    return comum::TextoBR(v);
}

void MostraData(comum::CaixaEntrada* campo, const QDate& data) {
    if (!data.isValid()) {
        campo->DefineTexto(QString());
    } else if (auto* d = qobject_cast<comum::CampoData*>(campo)) {
        d->DefineData(data);
    } else {
        campo->DefineTexto(comum::Format(data, QStringLiteral("dd-mm-yyyy")));
    }
}

// Shown only while visible and enabled: a hidden or disabled button keeps the focus where it is.
bool Mostrado(const QPushButton* b) {
    return b && !b->isHidden();
}

// The position among the marked products, kept by the filtered moves.

} // namespace

void Produtela::MostrandoRegistro() {
    if (AtualizandoListas) return;
    LimpandoCampos();
    Lista()->Limpa();
    // The fields below may raise their change handlers: none of them must take this for an edit.
    const bool guarda = RestaurandoPrecos;
    RestaurandoPrecos = true;
    ImpressaoProduto.clear();
    try {
        comum::Cursor& lista = Dados(0);
        // No current product (an empty list, or a product gone from it): the fields stay cleared.
        if (lista.BOF() || lista.EOF() || lista.nulo(QStringLiteral("Produtos.CodigoLinha"))) {
            RestaurandoPrecos = guarda;
            return;
        }
        const qint64 codigo = lista.inteiro(QStringLiteral("Produtos.CodigoProduto"));
        ProdutoAtual = codigo;
        // The product as stored now, with its composition and its fingerprint, read as one moment:
        // the list's copy of the row may be older than another PC's save. One gone since keeps the
        // list's copy and no fingerprint, so a save of it is refused.
        comum::LeituraUnica leitura(banco());
        ImpressaoProduto = comum::ImpressaoDocumento(banco(), FormaProduto(), codigo);
        comum::FonteCursor fonte = FonteProdutos();
        fonte.onde = QStringLiteral("Produtos.CodigoProduto = ?");
        fonte.parametros = {codigo};
        comum::Cursor agora(banco(), fonte);
        comum::Cursor& d0 = agora.EOF() ? lista : agora;

        comum::Cursor& d1 = Dados(1);
        if (d1.FindFirst(QStringLiteral("CodigoLinha = ?"), {d0.inteiro(QStringLiteral("Produtos.CodigoLinha"))})) {
            ComboT()->DefineTexto(d1.logico(QStringLiteral("Insumo")) ? QStringLiteral("Insumo")
                                                                      : QStringLiteral("Produto"));
            Text(0)->DefineTexto(d1.texto(QStringLiteral("NomeLinha")));
        } else {
            ComboT()->DefineTexto(QString());
            Text(0)->DefineTexto(QString());
        }
        Text(1)->DefineTexto(d0.texto(QStringLiteral("NomeProduto")));

        comum::Cursor& d5 = Dados(5);
        const QVariant unidade = d0.valor(QStringLiteral("Unidade"));
        if (!unidade.isNull() && d5.FindFirst(QStringLiteral("CodigoUnidade = ?"), {unidade}))
            Text(2)->DefineTexto(d5.texto(QStringLiteral("NomeUnidade")));

        Composto()->setChecked(d0.logico(QStringLiteral("Composto")));
        const bool composto = Composto()->isChecked();
        Text(4)->setEnabled(composto);
        Text(5)->setEnabled(composto);
        Comb(5)->setEnabled(composto);
        // The cost of a composite comes from its composition: its field looks like a face, not an entry.
        QPalette paleta = TextoC(0)->palette();
        paleta.setColor(QPalette::Base, palette().color(composto ? QPalette::Button : QPalette::Base));
        TextoC(0)->setPalette(paleta);

        const double volume = d0.real(QStringLiteral("Volume"));
        Text(4)->DefineTexto(volume > 0 ? Numero(volume) : QString());
        Text(5)->DefineTexto(QString());
        if (const qint64 traco = d0.inteiro(QStringLiteral("CodigoTraco")); traco > 0) {
            if (const auto emUso = tracos::TracoEmUso(banco(), traco)) Text(5)->DefineTexto(emUso->NomeTraco);
        }

        MostraData(Text(6), d0.data(QStringLiteral("DataDuvavoza")));
        const double peso = d0.real(QStringLiteral("Peso"));
        Text(7)->DefineTexto(peso > 0 ? comum::Format(peso, QStringLiteral("0.0000")) : QString());
        const double minimo = d0.real(QStringLiteral("Minimo"));
        Text(8)->DefineTexto(minimo > 0 ? Numero(minimo) : QStringLiteral("0"));
        Text(9)->DefineTexto(Numero(d0.real(QStringLiteral("Fisico"))));
        MostraData(Text(3), d0.data(QStringLiteral("DataPrecoCusto")));

        // Money fields hold exact values; the rates are plain numbers. Null reads as 0 in both.
        const std::array<const char*, 7> colunas = {
            "PrecoCustoSemPerda",   "Produtos.Perda",   "PrecoCustoComPerda",  "Lucro",
            "PrecoRezovEemImposto", "Produtos.Imposto", "PrecoVendaComImposto"};
        for (int i = 0; i < 7; ++i) {
            const QString coluna = QString::fromLatin1(colunas[size_t(i)]);
            if (i % 2 == 0) {
                const comum::Moeda m = d0.moeda(coluna);
                TextoC(i)->DefineValor(m);
                PrecosAnteriores[size_t(i)] = m.paraDouble();
            } else {
                const double v = d0.real(coluna);
                TextoC(i)->DefineValor(v);
                PrecosAnteriores[size_t(i)] = v;
            }
        }

        const std::vector<LinhaComposicao> linhas = ComponentesDoProduto(banco(), codigo);
        ComposicaoAtual.assign(1, ItemComposicao{});
        ComposicaoOriginal.assign(1, ItemComposicao{});
        int n = 0;
        for (const LinhaComposicao& l : linhas) {
            ++n;
            const ItemComposicao item{codigo, l.ProdComponente, l.Quantidade, l.Composto, n};
            ComposicaoAtual.push_back(item);
            ComposicaoOriginal.push_back(item);
            Lista()->InsertRow(QStringList{l.NomeProduto, Numero(l.Quantidade), l.NomeUnidade,
                                           QString::number(l.ProdComponente), QString::number(n)}
                                   .join(QLatin1Char('\t')));
        }
        if (Lista()->ListCount() > 0) {
            MostrarComp(0);
        } else {
            for (int i = 0; i < 3; ++i)
                ComboC(i)->DefineTexto(QString());
            Qde()->DefineTexto(QString());
            NomeUnid()->DefineTexto(QString());
        }
    } catch (const comum::ErroBanco& e) {
        // A product another PC deleted since the list was read is no longer in it: nothing to show.
        if (e.numero() != 3167) comum::MostraErro(QStringLiteral("Mostrando Registro"), e.descricao(), e.numero());
    }
    RestaurandoPrecos = guarda;
}

void Produtela::MostrandoPosicao() {
    const int modo = ModoTela;
    const int N = TotalPorModo[size_t(modo)];
    const int p = PosicaoModo[size_t(modo)];
    QString s;
    try {
        if (TemDados(modo) && !comum::programa().EstaInserindo) {
            comum::Cursor& d = Dados(modo);
            if (d.EditMode() != comum::Cursor::Modo::Incluindo) {
                if (d.BOF())
                    s = N < 1 ? QStringLiteral("0/0") : QStringLiteral("1/%1").arg(N);
                else if (d.EOF())
                    s = QStringLiteral("%1/%1").arg(N);
                else
                    s = QStringLiteral("%1/%2").arg(p).arg(N);
            }
        }
    } catch (const comum::ErroBanco&) {
        s.clear();
    }
    if (!s.isEmpty()) {
        if (Mostrado(Movimento(0)))
            Status()->defineTexto(3, QStringLiteral("Registro ") + s);
        else if (Mostrado(MoveFiltro(0)))
            Status()->defineTexto(
                3, QString::number(Encontrados) +
                       (Encontrados == 1 ? QStringLiteral(" Registro ") : QStringLiteral(" Registros ")) + s);
    }

    if (!Mostrado(Movimento(0)))
        movimento_->HabilitaFiltroPorPosicao(PosicaoFiltro, Encontrados);
    else
        movimento_->HabilitaPorPosicao(p, N);

    if (modo == 1 && TemDados(1)) {
        try {
            comum::Cursor& d1 = Dados(1);
            if (!d1.BOF() && !d1.EOF()) LinhaAtual = d1.inteiro(QStringLiteral("CodigoLinha"));
        } catch (const comum::ErroBanco&) {
        }
    }
}

} // namespace produtos
