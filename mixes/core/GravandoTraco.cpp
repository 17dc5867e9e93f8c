#include "GravandoTraco.h"
#include "ExcluindoTraco.h"
#include "PrecosTraco.h"
#include "ReCalculo.h"
#include "Trabalho.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QStringList>
#include <cmath>

namespace tracos {

namespace {

constexpr int LarguraNome = 32;
const QString Nenhum = QStringLiteral("* Nenhum *");

// A refusal met inside the transaction: thrown to roll it back.
struct RecusaTraco {
    SituacaoTraco situacao;
    QString texto, titulo;
};

// Date rule: a valid day-first date, else no date.
QVariant Data(const QString& texto) {
    const QDate d = comum::CDate(texto.trimmed());
    return d.isValid() ? comum::DataParaBanco(d) : QVariant();
}

// Number rule: pt-BR number text; empty or not a number stores no value.
QVariant NumeroRegional(const QString& texto) {
    bool ok = false;
    const double v = comum::NumeroBR(texto.trimmed(), &ok);
    return ok && std::isfinite(v) ? QVariant(v) : QVariant();
}

// Material code rule: 0 without a material or quantity; the product's code when stored; no value
// (NULL, or the stored code kept on an edit) when no product has that name.
std::optional<QVariant> CodigoMaterial(comum::BancoDados& banco, const QString& nome, double quantidade) {
    const QString n = nome.trimmed();
    if (n.isEmpty() || n == Nenhum || quantidade == 0) return QVariant(0);
    const QVariant c = banco.valor(
        QStringLiteral("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ? ORDER BY CodigoProduto LIMIT 1"), {n});
    if (c.isNull()) return std::nullopt;
    return c;
}

struct Colunas {
    QStringList nomes;
    QVariantList valores;
    void poe(const char* coluna, const QVariant& valor) {
        nomes << QLatin1String(coluna);
        valores << valor;
    }
    void poeSe(const char* coluna, const std::optional<QVariant>& valor) {
        if (valor) poe(coluna, *valor);
    }
};

// The columns both saves write (the edited row too: slump, weights and proportions included, so
// the typed slump and the weight the products read never go stale).
Colunas ColunasComuns(comum::BancoDados& banco, const TracoTela& t, bool plantao) {
    Colunas c;
    if (t.forma >= 0) c.poe("Volumetrico", t.forma);
    c.poe("DataDuvavoza", Data(t.dataDuvavoza));
    // The price update dates the quote when it reprices the mix: an edit that left the box as it
    // read it keeps the stored date.
    if (t.novo || Data(t.dataCotacao) != Data(t.dataCotacaoLida)) c.poe("DataCotacao", Data(t.dataCotacao));
    c.poe("ReducaoAgua", t.reducaoAgua);
    c.poe("Classe", t.classe);
    c.poe("Atualizado", 0);
    c.poe("Plantao", comum::LogicoParaBanco(plantao));
    c.poe("Fator", t.fator);
    c.poe("Peso", NumeroRegional(t.peso));
    c.poe("RelAgregCimento", t.relAgregCimento);
    c.poe("PesoTraco", NumeroRegional(t.pesoTraco));
    c.poe("PropMassa", t.propMassa);
    c.poe("PropVolume", t.propVolume);
    c.poe("Resistencia", t.resistencia);
    c.poe("Perda", t.perda ? QVariant(*t.perda) : QVariant());
    // The costs from the input costs as stored now, not the figures the screen showed: a price
    // update run while the mix was open counts, and is never written back stale. A mix that cannot
    // be priced keeps its stored costs (a new one has none).
    const auto custo = CustoDoMetro(
        banco, CamposPreco{t.nomeCimento, t.nomeGraudo1, t.nomeGraudo2, t.nomeAditivo1, t.nomeAditivo2, t.massas, {}},
        {t.emMassa[Cimento].m3, t.emVolume[AreiaFina].m3, t.emVolume[AreiaGrossa].m3, t.emVolume[Graudo1].m3,
         t.emVolume[Graudo2].m3, t.aditivo1.m3, t.aditivo2.m3, t.maoDeObra.m3},
        t.perda.value_or(0));
    if (custo) {
        c.poe("PrecoCustoSemPerda", comum::Moeda::deDouble(custo->semPerda).paraBanco());
        c.poe("PrecoCustoComPerda", comum::Moeda::deDouble(custo->comPerda).paraBanco());
    } else if (t.novo) {
        c.poe("PrecoCustoSemPerda", QVariant());
        c.poe("PrecoCustoComPerda", QVariant());
    }
    const char* massas[] = {"EspeCim", "AparCim", "EspeMiu", "AparMiu", "EspeGra", "AparGra"};
    for (int i = 0; i < 6; ++i)
        c.poe(massas[i], NumeroDigitado(t.massas[size_t(i)]));
    c.poe("Umidade", std::nearbyint(NumeroDigitado(t.massas[6])));
    if (t.forma >= 0) c.poe("Dosagem", t.forma);
    if (t.textura >= 0) c.poe("Textura", t.textura);
    if (t.destino >= 0) c.poe("Destino", t.destino);
    // The typed per batch text is read as the program reads typed numbers: "0,5" is half, not 0.
    c.poeSe("TracoCimentoCod", CodigoMaterial(banco, t.nomeCimento, NumeroDigitado(t.textoCimento)));
    c.poeSe("TracoGraudoCod1", CodigoMaterial(banco, t.nomeGraudo1, NumeroDigitado(t.textoGraudo1)));
    c.poeSe("TracoGraudoCod2", CodigoMaterial(banco, t.nomeGraudo2, NumeroDigitado(t.textoGraudo2)));
    c.poeSe("TracoAditivoCod1", CodigoMaterial(banco, t.nomeAditivo1, t.aditivo1.traco));
    c.poeSe("TracoAditivoCod2", CodigoMaterial(banco, t.nomeAditivo2, t.aditivo2.traco));
    const auto& forma = t.forma == 0 ? t.emMassa : t.emVolume;
    const char* porTraco[] = {"TracoCimento", "TracoAreiaFina", "TracoAreiaGrossa", "TracoGraudoQde1",
                              "TracoGraudoQde2"};
    const char* porMetro[] = {"Cimento", "AreiaFina", "AreiaGrossa", "Graudo1", "Graudo2"};
    for (size_t i = 0; i < 5; ++i) {
        c.poe(porTraco[i], forma[i].traco);
        c.poe(porMetro[i], forma[i].m3);
    }
    const Quantidade* outros[] = {&t.aditivo1, &t.aditivo2, &t.aguaAdic, &t.agua, &t.maoDeObra};
    const char* outrosTraco[] = {"TracoAditivoQde1", "TracoAditivoQde2", "TracoAguaAdic", "TracoAgua",
                                 "TracoMaodeObra"};
    const char* outrosMetro[] = {"AditivoQde1", "AditivoQde2", "AguaAdic", "Agua", "MaodeObra"};
    for (size_t i = 0; i < 5; ++i) {
        c.poe(outrosTraco[i], outros[i]->traco);
        c.poe(outrosMetro[i], outros[i]->m3);
    }
    return c;
}

} // namespace

void LeTrabalho(Trabalho& t, TracoTela& s) {
    s.resistencia = ResistenciaPresumida(t, s.forma, s.classe);
    for (int i = 0; i < 5; ++i) {
        s.emMassa[size_t(i)] = {ValorTraco(t, i, true), ValorMetro(t, i, true)};
        s.emVolume[size_t(i)] = {ValorTraco(t, i, false), ValorMetro(t, i, false)};
    }
    s.aditivo1 = {t.TracoAditivoQde1, t.AditivoQde1};
    s.aditivo2 = {t.TracoAditivoQde2, t.AditivoQde2};
    s.aguaAdic = {t.TracoAguaAdic, t.AguaAdic};
    s.agua = {t.TracoAgua, t.Agua};
    s.maoDeObra = {t.TracoMaodeObra, t.MaodeObra};
}

void LeRecalculo(const TelaTraco& tela, Trabalho& t, TracoTela& s) {
    s.peso = tela.TextoI[0];
    s.relAgregCimento = tela.TextoI[1];
    s.pesoTraco = tela.TextoI[2];
    s.propMassa = tela.TextoI[3];
    s.propVolume = tela.TextoI[4];
    if (tela.EscreveT[0]) s.textoCimento = tela.TextoT[0];
    if (tela.EscreveT[3]) s.textoGraudo1 = tela.TextoT[3];
    if (tela.EscreveT[4]) s.textoGraudo2 = tela.TextoT[4];
    LeTrabalho(t, s);
}

namespace {

// The stored spelling and mix number of a name (its lowest variant), when any row has it.
struct NomeGuardado {
    QString nome;
    qint64 codigoTraco = 0;
};

std::optional<NomeGuardado> ProcuraNome(comum::BancoDados& banco, const QString& nome) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT NomeTraco, IFNULL(CodigoTraco, 0) FROM Deviro "
                                                "WHERE NomeTraco = ? ORDER BY TracoVariante, Codigo LIMIT 1"),
                                 {nome});
    if (!q.next()) return std::nullopt;
    return NomeGuardado{q.value(0).toString(), q.value(1).toLongLong()};
}

void GravaNovo(comum::BancoDados& banco, const TracoTela& t, const QString& nome, GravacaoTraco& g) {
    const auto guardado = ProcuraNome(banco, nome);
    g.nomeNovo = !guardado;
    g.nome = guardado ? guardado->nome : nome;
    g.variante = guardado ? NumeroVariante(banco, g.nome) : 0;
    // The first variant of a name is always in use.
    g.plantao = t.emUso || g.nomeNovo;
    if (g.plantao) LimpandoPlantoes(banco, g.nome);

    Colunas c = ColunasComuns(banco, t, g.plantao);
    c.poe("NomeTraco", g.nome);
    c.poe("TracoVariante", g.variante);
    QStringList marcas;
    for (int i = 0; i < c.nomes.size(); ++i)
        marcas << QStringLiteral("?");
    banco.executa(QStringLiteral("INSERT INTO Deviro (%1) VALUES (%2)")
                      .arg(c.nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  c.valores);
    g.codigo = banco.ultimoCodigo();
    // A new name takes its own counter as mix number; a stored name whose rows lack a number too.
    g.codigoTraco = guardado && guardado->codigoTraco > 0 ? guardado->codigoTraco : g.codigo;
    banco.executa(QStringLiteral("UPDATE Deviro SET CodigoTraco = ? WHERE Codigo = ?"), {g.codigoTraco, g.codigo});
}

void GravaExistente(comum::BancoDados& banco, const TracoTela& t, const QString& nome, GravacaoTraco& g) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT IFNULL(NomeTraco, ''), IFNULL(CodigoTraco, 0), "
                                                "IFNULL(TracoVariante, 0), IFNULL(Plantao, 0) "
                                                "FROM Deviro WHERE Codigo = ?"),
                                 {t.codigo});
    if (!q.next()) throw RecusaTraco{SituacaoTraco::Excluido, {}, {}};
    const QString antigo = q.value(0).toString();
    g.codigoTraco = q.value(1).toLongLong();
    g.variante = q.value(2).toInt();
    const bool estavaEmUso = q.value(3).toLongLong() != 0;
    q.finish();

    // A rename: another letter case of the same name is a rename of this mix, never "taken".
    g.nome = antigo;
    const bool renomeia = nome != antigo.trimmed();
    if (renomeia && nome.compare(antigo.trimmed(), Qt::CaseInsensitive) != 0 &&
        banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro WHERE NomeTraco = ?"), {nome}).toInt() > 0)
        throw RecusaTraco{SituacaoTraco::NomeExistente, {}, {}};
    // The taken name is the window's own refusal and comes first; then the row must still be the
    // one the edit read, or this save would undo another PC's.
    if (comum::ConfereDocumento(banco, FormaTraco(), t.codigo, t.impressao) != comum::Conferencia::Igual)
        throw RecusaTraco{SituacaoTraco::Alterado, {}, {}};
    if (renomeia) {
        RenomeandoNomes(banco, nome, antigo);
        g.nome = nome;
        g.renomeado = true;
    }

    // In-use rule for an edited row, on the flag as stored now.
    if (t.emUso) {
        LimpandoPlantoes(banco, g.nome);
        g.plantao = true;
    } else if (estavaEmUso && TracoUsando(banco, g.codigoTraco) >= 1) {
        g.troca = TrocandoPlantao(banco, g.nome, t.codigo);
        g.plantao = !g.troca.trocou;
    } else {
        g.plantao = false;
    }

    Colunas c = ColunasComuns(banco, t, g.plantao);
    c.valores << t.codigo;
    banco.executa(
        QStringLiteral("UPDATE Deviro SET %1 = ? WHERE Codigo = ?").arg(c.nomes.join(QStringLiteral(" = ?, "))),
        c.valores);
    g.codigo = t.codigo;
}

QString DoisDigitos(int n) {
    return (QStringLiteral("0") + QString::number(n)).right(2);
}

} // namespace

const comum::FormaDocumento& FormaTraco() {
    static const comum::FormaDocumento forma{
        QStringLiteral("Deviro"),
        QStringLiteral("Codigo"),
        {},
        QStringLiteral(
            "Codigo, NomeTraco, CodigoTraco, TracoVariante, Perda, Classe, Dosagem, Textura, Destino, EspeCim, "
            "EspeMiu, EspeGra, AparCim, AparMiu, AparGra, Umidade, Fator, Volumetrico, ReducaoAgua, DataDuvavoza, "
            "TracoMaodeObra, TracoCimentoCod, TracoCimento, TracoAreiaFina, TracoAreiaGrossa, "
            "TracoGraudoCod1, TracoGraudoCod2, TracoGraudoQde1, TracoGraudoQde2, TracoAditivoCod1, TracoAditivoQde1, "
            "TracoAditivoCod2, TracoAditivoQde2, TracoAguaAdic, TracoAgua, MaodeObra, Cimento, AreiaFina, "
            "AreiaGrossa, Graudo1, Graudo2, AditivoQde1, AditivoQde2, AguaAdic, Agua, Resistencia, PropMassa, "
            "PropVolume, RelAgregCimento, PesoTraco, Peso")
            .split(QStringLiteral(", "))};
    return forma;
}

int NumeroVariante(comum::BancoDados& banco, const QString& nome) {
    if (nome.trimmed().isEmpty()) return 0;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT IFNULL(TracoVariante, 0) FROM Deviro WHERE NomeTraco = ? ORDER BY TracoVariante"),
        {nome});
    int n = 0;
    while (q.next() && q.value(0).toInt() == n)
        ++n;
    return n;
}

void LimpandoPlantoes(comum::BancoDados& banco, const QString& nome) {
    banco.executa(QStringLiteral("UPDATE Deviro SET Plantao = 0 WHERE Plantao <> 0 AND NomeTraco = ?"), {nome});
}

void RenomeandoNomes(comum::BancoDados& banco, const QString& nomeNovo, const QString& nomeAntigo) {
    banco.executa(QStringLiteral("UPDATE Deviro SET NomeTraco = ? WHERE NomeTraco = ?"), {nomeNovo, nomeAntigo});
}

GravacaoTraco GravaTraco(comum::BancoDados& banco, const TracoTela& t) {
    GravacaoTraco g;
    const QString nome = t.nome.trimmed();
    if (nome.isEmpty()) {
        g.situacao = SituacaoTraco::SemNome;
        return g;
    }
    if (nome.size() > LarguraNome) {
        g.texto = QStringLiteral("O nome do traço pode ter no máximo 32 caracteres.");
        g.titulo = QStringLiteral("Nome muito longo");
        return g;
    }
    // The other text columns have their widths too: a longer text is refused here, by the field's
    // name, rather than by the database in words the user cannot act on.
    const struct {
        const QString& texto;
        int largura;
        const char* campo;
    } larguras[] = {{t.fator, 4, "O abatimento"},
                    {t.reducaoAgua, 4, "A redução de água"},
                    {t.classe, 6, "A classe do cimento"},
                    {t.relAgregCimento, 10, "A relação agregado/cimento"},
                    {t.propMassa, 20, "A proporção em massa"},
                    {t.propVolume, 20, "A proporção em volume"}};
    for (const auto& l : larguras)
        if (l.texto.size() > l.largura) {
            g.texto = QStringLiteral("%1 pode ter no máximo %2 caracteres.\rO traço não foi gravado.")
                          .arg(QString::fromUtf8(l.campo))
                          .arg(l.largura);
            g.titulo = QStringLiteral("Valor muito longo");
            return g;
        }
    try {
        comum::Transacao tr(banco);
        if (t.novo)
            GravaNovo(banco, t, nome, g);
        else
            GravaExistente(banco, t, nome, g);
        tr.confirma();
        g.situacao = SituacaoTraco::Gravado;
    } catch (const RecusaTraco& r) {
        GravacaoTraco f;
        f.situacao = r.situacao;
        f.texto = r.texto;
        f.titulo = r.titulo;
        return f;
    } catch (const comum::ErroBanco& e) {
        GravacaoTraco f;
        f.texto = QStringLiteral("O traço não foi gravado.\r%1 (erro %2)").arg(e.descricao()).arg(e.numero());
        f.titulo = QStringLiteral("Erro ao Gravar");
        return f;
    }
    return g;
}

GravacaoTraco GravandoTraco(comum::BancoDados& banco, const TracoTela& t) {
    GravacaoTraco g = GravaTraco(banco, t);
    auto responde = [&g](int resposta) {
        g.situacao = resposta == comum::vb::Yes ? SituacaoTraco::Continua : SituacaoTraco::Cancelado;
    };
    switch (g.situacao) {
    case SituacaoTraco::SemNome:
        responde(comum::MsgBox(QStringLiteral("Traço sem descrição.\r\rPreenche descrição?"),
                               comum::vb::YesNo | comum::vb::Exclamation, QStringLiteral("Traço sem Nome")));
        break;
    case SituacaoTraco::NomeExistente:
        responde(comum::MsgBox(
            QStringLiteral("Não pode ser este nome.\rPois o mesmo já existe.\r\rQuer digitar outro nome?"),
            comum::vb::YesNo | comum::vb::Information, QStringLiteral("Traço Existente")));
        break;
    case SituacaoTraco::Falhou:
        comum::MsgBox(g.texto, comum::vb::OKOnly | comum::vb::Exclamation, g.titulo);
        break;
    case SituacaoTraco::Alterado:
        comum::AvisaDocumentoAlterado(QStringLiteral("traço"));
        break;
    case SituacaoTraco::Excluido:
        comum::AvisaDocumentoExcluido(QStringLiteral("traço"));
        break;
    case SituacaoTraco::Gravado:
        if (g.troca.houve) MostraTrocaPlantao(g.troca, QStringLiteral("Alterar"));
        break;
    default:
        break;
    }
    return g;
}

void MostraTrocaPlantao(const TrocaPlantao& troca, const QString& operacao) {
    if (!troca.houve) return;
    if (troca.trocou) {
        comum::MsgBox(QStringLiteral("O novo traço %1 de plantao\ré o traço variante de número %2")
                          .arg(troca.nome.trimmed(), DoisDigitos(troca.variante)),
                      comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Novo traço de Plantão"));
        return;
    }
    const QString fim = operacao == QLatin1String("Excluir") ? QStringLiteral("Portanto, não pode ser excluído.")
                                                             : QStringLiteral("Portanto, deve continuar em plantão.");
    comum::MsgBox(QStringLiteral("Este traço está sendo utilizado,\re o mesmo não tem traço variante.\r\r") + fim,
                  comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Único traço em Uso"));
}

} // namespace tracos
