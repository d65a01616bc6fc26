-- Public services: local services and how they are provided, water and
-- sewage, garbage collection and street sweeping, final destination of the
-- garbage, investments, tariffs and housing units.

-- Reference: kinds of public service (1 to 7; the garbage-collection and
-- street-sweeping rows use 4 and 5).
CREATE TABLE TipoServicoPublico (
    CodigoTipoServPub INTEGER NOT NULL,
    DescServPublico   TEXT(50),
    PRIMARY KEY (CodigoTipoServPub)
);

-- Reference: final destinations of the garbage (1 to 6).
CREATE TABLE ServicoPublicoLixo (
    CodigoServPubDestLixo INTEGER NOT NULL,
    DescDestLixo          TEXT(50),
    PRIMARY KEY (CodigoServPubDestLixo)
);

-- One row per municipality and exercise: housing units produced.
CREATE TABLE ServicoPublico (
    CodigoMunicipio      TEXT(4) NOT NULL,
    AnoExercicio         TEXT(4) NOT NULL,
    QtdeUnidHabEstado    INTEGER,
    QtdeUnidHabMunicipal INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio)
);

-- Seven rows, one per kind of local public service; flags "S"/"N".
CREATE TABLE ServicoPublicoInteresseLocal (
    CodigoMunicipio   TEXT(4) NOT NULL,
    AnoExercicio      TEXT(4) NOT NULL,
    CodigoTipoServPub INTEGER NOT NULL,
    PrestacaoDireta   TEXT(1),
    Concessao         TEXT(1),
    Permissao         TEXT(1),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoServPub)
);

-- Row 1 water, row 2 sewage. The consumption band belongs to the water row,
-- the share of the water consumption to the sewage row.
CREATE TABLE ServicoPublicoAguaEsgoto (
    CodigoMunicipio       TEXT(4) NOT NULL,
    AnoExercicio          TEXT(4) NOT NULL,
    CodigoTipoServPub     INTEGER NOT NULL,
    PercentTratado        DOUBLE,
    PercentNaoTratado     DOUBLE,
    ExtensaoRedeKm        INTEGER,
    QtdeLigResidencial    INTEGER,
    QtdeLigComercial      INTEGER,
    QtdeLigIndustrial     INTEGER,
    QtdeLigImovelPublic   INTEGER,
    InvestObrasAmpliacoes CURRENCY,
    InvestReformas        CURRENCY,
    InvestMaqEquipto      CURRENCY,
    TarifaUnica           CURRENCY,
    FaixaInicialConsumo   INTEGER,
    ValorFaixaInicial     CURRENCY,
    PercentConsumoAgua    DOUBLE,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoServPub)
);

-- Row 4 garbage collection, row 5 street sweeping: shares by provider.
CREATE TABLE ServicoPublicoLixoRuas (
    CodigoMunicipio         TEXT(4) NOT NULL,
    AnoExercicio            TEXT(4) NOT NULL,
    CodigoTipoServPub       INTEGER NOT NULL,
    PercentAdmDireta        DOUBLE,
    PercentEmpresaAutarquia DOUBLE,
    PercentEmpresaPrivada   DOUBLE,
    PercentPopNaoAtendida   DOUBLE,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoServPub)
);

-- Six rows, one per final destination of the garbage.
CREATE TABLE ServicoPublicoDestinoLixo (
    CodigoMunicipio       TEXT(4) NOT NULL,
    AnoExercicio          TEXT(4) NOT NULL,
    CodigoServPubDestLixo INTEGER NOT NULL,
    Percentual            DOUBLE,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoServPubDestLixo)
);
